#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

// The one way JSON text from outside (server replies, stored texts) becomes a JSON value. The text
// is bounded before it is read: nesting deeper than maxDepth is refused, so that no later walk over
// the value (writing it back as text, copying, comparing) can run out of stack. Every failure,
// a number beyond the range of a double included, is a JsonFormatFailure.
namespace JsonDocument
{

// Arrays and objects inside each other; the program's own documents need fewer than ten.
inline constexpr int maxDepth = 64;

// Parses UTF-8 JSON text of any kind (object, array, scalar).
nlohmann::ordered_json parse(std::string_view text);

} // namespace JsonDocument
