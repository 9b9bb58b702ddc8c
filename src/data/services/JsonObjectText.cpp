/*
 * Converts between text and JSON objects, reporting both broken syntax and a top level of another
 * kind, such as a list, as JsonFormatFailure so that callers handle one error type.
 */
#include "data/services/JsonObjectText.h"

#include "data/models/JsonFailures.h"

nlohmann::ordered_json JsonObjectText::parse(const QString &text)
{
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(text.toStdString());
    } catch (const nlohmann::json::parse_error &e) {
        throw JsonFormatFailure(e.what());
    }
    if (!json.is_object())
        throw JsonFormatFailure(std::string("expected a JSON object, found ") + json.type_name());
    return json;
}

QString JsonObjectText::serialize(const nlohmann::ordered_json &json)
{
    return QString::fromStdString(json.dump());
}
