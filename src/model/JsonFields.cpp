/*
 * Turns keys of a parsed JSON object into typed C++ values. The keyed readers go through valueAt,
 * which folds a missing key and a null into one nullptr, so a caller decides only what absence
 * means. The strict readers, optionalInteger and stringOr, throw JsonTypeFailure on a wrong kind,
 * while the text, number and flag readers convert the value or fall back. Number texts end in
 * parseLenientDecimal, and no state is kept between calls.
 */
#include "model/JsonFields.h"

#include "model/DecimalText.h"
#include "model/JsonFailures.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <string_view>

namespace JsonFields
{
namespace
{
using Json = nlohmann::ordered_json;

// Each comma becomes a point before parsing: "12,5" is read as 12.5, while "2.345,67" turns into
// "2.345.67", whose two points make it read as 0.
double parseLenientDecimal(std::string text)
{
    for (char &c : text) {
        if (c == ',')
            c = '.';
    }
    // White space other than ASCII at an end (a non-breaking space, say) is trimmed as the time
    // stamp reader trims it; DecimalText trims ASCII blanks itself.
    if (std::any_of(text.begin(), text.end(), [](char c) { return uchar(c) >= 0x80; })) {
        const QString trimmed = QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed();
        return DecimalText::parsePoint(QStringView(trimmed));
    }
    return DecimalText::parsePoint(std::string_view(text));
}
} // namespace

// The pointer refers into `object`, so it must not outlive that object or a change to it.
const Json *valueAt(const Json &object, const char *key)
{
    // find gives end() for a value that is not an object, so such a value reads as having no keys
    // instead of throwing.
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

std::optional<qint64> optionalInteger(const Json &object, const char *key)
{
    const Json *value = valueAt(object, key);
    if (!value)
        return std::nullopt;
    // The unsigned kind is tested first because is_number_integer is true for it as well; read
    // directly as qint64, 9223372036854775808 would turn negative instead of being refused.
    if (value->is_number_unsigned()) {
        const auto unsignedValue = value->get<quint64>();
        if (unsignedValue > quint64(std::numeric_limits<qint64>::max()))
            throw JsonTypeFailure(std::string("\"") + key + "\" is out of the integer range");
        return qint64(unsignedValue);
    }
    if (value->is_number_integer())
        return value->get<qint64>();
    // An integer too long for 64 bits was already parsed as a float, so it ends up here together
    // with 3.0.
    throw JsonTypeFailure(std::string("\"") + key + "\" must be an integer, not " +
                          value->type_name());
}

qint64 integerOr(const Json &object, const char *key, qint64 fallback)
{
    return optionalInteger(object, key).value_or(fallback);
}

QString stringOr(const Json &object, const char *key, const QString &fallback)
{
    const Json *value = valueAt(object, key);
    if (!value)
        return fallback;
    if (!value->is_string())
        throw JsonTypeFailure(std::string("\"") + key + "\" must be a string, not " +
                              value->type_name());
    return QString::fromStdString(value->get_ref<const std::string &>());
}

QString textForm(const Json &value)
{
    if (value.is_null())
        return QString();
    if (value.is_string())
        return QString::fromStdString(value.get_ref<const std::string &>());
    return QString::fromStdString(value.dump());
}

QString textOr(const Json &object, const char *key, const QString &fallback)
{
    const Json *value = valueAt(object, key);
    return value ? textForm(*value) : fallback;
}

double lenientNumber(const Json &value)
{
    // is_number is false for booleans, so true reads as 0 here, not 1.
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return parseLenientDecimal(value.get<std::string>());
    // Null, booleans, lists and objects have no numeric text form.
    return 0;
}

double lenientText(std::string text)
{
    return parseLenientDecimal(std::move(text));
}

double numberAt(const Json &object, const char *key)
{
    const Json *value = valueAt(object, key);
    return value ? lenientNumber(*value) : 0.0;
}

bool isTrue(const Json &object, const char *key)
{
    const Json *value = valueAt(object, key);
    return value && value->is_boolean() && value->get<bool>();
}

bool isOne(const Json &object, const char *key)
{
    const Json *value = valueAt(object, key);
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number_unsigned())
        return value->get<quint64>() == 1;
    if (value->is_number_integer())
        return value->get<qint64>() == 1;
    if (value->is_number_float())
        return value->get<double>() == 1.0;
    // The text must match exactly: "1.0", " 1" and "true" do not count as one.
    if (value->is_string())
        return value->get_ref<const std::string &>() == "1";
    return false;
}

} // namespace JsonFields
