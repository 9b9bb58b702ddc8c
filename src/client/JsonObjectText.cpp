/*
 * Turns stored text into a JSON object and back, refusing arrays, numbers and other non-object
 * values so that callers can look up members directly.
 */
#include "client/JsonObjectText.h"

#include "model/JsonDocument.h"
#include "model/JsonFailures.h"

nlohmann::ordered_json JsonObjectText::parse(const QString &text)
{
    const nlohmann::ordered_json json = JsonDocument::parse(text.toStdString());
    if (!json.is_object())
        throw JsonFormatFailure(std::string("expected a JSON object, found ") + json.type_name());
    return json;
}

QString JsonObjectText::serialize(const nlohmann::ordered_json &json)
{
    return QString::fromStdString(json.dump());
}
