#pragma once

#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <optional>

// Shared readers of the price records' JSON keys.
namespace JsonFields
{

// The value under `key`, or nullptr when the key is absent or holds null.
const nlohmann::ordered_json *valueAt(const nlohmann::ordered_json &object, const char *key);

// A JSON integer under `key` (none when absent or null). Any other kind, 3.0 and "3" included,
// and integers beyond 64 bits throw JsonTypeFailure.
std::optional<qint64> optionalInteger(const nlohmann::ordered_json &object, const char *key);

} // namespace JsonFields
