#pragma once

#include <QString>
#include <nlohmann/json.hpp>

// Reading and writing one JSON object held as text in the key-value store.
namespace JsonObjectText
{
// Decodes `text`, which must be a JSON object. Throws JsonFormatFailure when it is not JSON
// or not an object.
nlohmann::ordered_json parse(const QString &text);
// The compact JSON text of `json`.
QString serialize(const nlohmann::ordered_json &json);
} // namespace JsonObjectText
