#pragma once

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// Every reader of a JSON field the client uses: the price records, the snapshot, the store
// profile, the device settings and the server's reply envelopes read their keys through these.
// "Absent" means a missing key or one that holds null.
namespace JsonFields
{

// The value under `key`, or nullptr when it is absent.
const nlohmann::ordered_json *valueAt(const nlohmann::ordered_json &object, const char *key);

// A JSON integer under `key` (none when absent). Any other kind, 3.0 and "3" included, and
// integers beyond 64 bits throw JsonTypeFailure.
std::optional<qint64> optionalInteger(const nlohmann::ordered_json &object, const char *key);
// The same, with `fallback` when absent.
qint64 integerOr(const nlohmann::ordered_json &object, const char *key, qint64 fallback);

// A JSON string under `key`, `fallback` when absent; any other kind throws JsonTypeFailure.
QString stringOr(const nlohmann::ordered_json &object, const char *key, const QString &fallback);

// The text form of a JSON value: a string as it stands, null as an empty text, anything else
// as its JSON text (2 as "2", 2.5 as "2.5", true as "true").
QString textForm(const nlohmann::ordered_json &value);
// The text form of the value under `key`, `fallback` when absent.
QString textOr(const nlohmann::ordered_json &object, const char *key, const QString &fallback);

// Lenient number reader: null gives 0, a number its value, a text its decimal value with ","
// read as the decimal point ("12,5" is 12.5; "2.345,67" and letters give 0), anything else 0.
double lenientNumber(const nlohmann::ordered_json &value);
// lenientNumber of a JSON string's text.
double lenientText(std::string text);
// lenientNumber of the value under `key`, 0 when absent.
double numberAt(const nlohmann::ordered_json &object, const char *key);

// Whether the value under `key` is the JSON value true.
bool isTrue(const nlohmann::ordered_json &object, const char *key);
// Whether the value under `key` is true, the number 1 or the text "1".
bool isOne(const nlohmann::ordered_json &object, const char *key);

} // namespace JsonFields
