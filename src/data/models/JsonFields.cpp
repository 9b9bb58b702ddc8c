/*
 * Reads values out of JSON objects as integers, texts, numbers or flags, with a different
 * strictness for each kind. The readers that take a key all reach it through valueAt, so an absent
 * key and a null lead to the same fallback. The integer and string readers throw JsonTypeFailure
 * on a value of another kind, while the text, number and flag readers convert what they can and
 * otherwise settle for 0 or false. Texts meant as numbers pass through one parser that accepts a
 * comma as the decimal mark.
 */
#include "data/models/JsonFields.h"

#include "data/models/JsonFailures.h"

#include <charconv>
#include <limits>
#include <string>
#include <string_view>

namespace JsonFields
{
namespace
{
using Json = nlohmann::ordered_json;

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// sign? (digits ("." digits?)? | "." digits) (("e" | "E") sign? digits)?
bool isDecimalNumber(std::string_view text)
{
    // The lambda and the checks below advance this one index, so the final comparison with the
    // size rejects leftovers such as the "TL" in "12TL".
    size_t i = 0;
    auto digitRun = [&] {
        const size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t mantissaDigits = digitRun();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissaDigits += digitRun();
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, while "." and a lone
    // sign fail.
    if (mantissaDigits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digitRun() == 0)
            return false;
    }
    return i == text.size();
}

// Gives 0 for a text that is not wholly a decimal number. " 12,5 " becomes "12.5" and yields 12.5,
// but "1.234,5" becomes "1.234.5", whose second point makes it 0.
double parseLenientDecimal(std::string text)
{
    for (char &c : text) {
        if (c == ',')
            c = '.';
    }
    std::string_view view(text);
    while (!view.empty() && isAsciiSpace(view.front()))
        view.remove_prefix(1);
    while (!view.empty() && isAsciiSpace(view.back()))
        view.remove_suffix(1);
    // Declared outside the block because view points into it until the end of the function.
    std::string unicodeTrimmed;
    if (!view.empty() && (uchar(view.front()) >= 0x80 || uchar(view.back()) >= 0x80)) {
        // Other white space at an end (a non-breaking space, say) is trimmed as the time stamp
        // reader trims it.
        unicodeTrimmed =
            QString::fromUtf8(view.data(), qsizetype(view.size())).trimmed().toStdString();
        view = unicodeTrimmed;
    }
    // This check also keeps out "inf" and "nan", which std::from_chars would accept.
    if (!isDecimalNumber(view))
        return 0;
    // std::from_chars takes a leading minus but no plus. The view cannot be empty here, since the
    // check above needs at least one digit.
    if (view.front() == '+')
        view.remove_prefix(1);
    double result = 0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), result);
    // A well-formed number can still fail here: "1e999" does not fit a double and yields 0.
    if (error != std::errc() || end != view.data() + view.size())
        return 0;
    return result;
}
} // namespace

// The pointer refers into the object itself, so it must not outlive that object or be kept across
// a change to it.
const Json *valueAt(const Json &object, const char *key)
{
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
    // Must come before the is_number_integer test, which is true for unsigned values as well.
    // Without the range check 9223372036854775808, one above the largest qint64, would turn
    // negative.
    if (value->is_number_unsigned()) {
        const auto unsignedValue = value->get<quint64>();
        if (unsignedValue > quint64(std::numeric_limits<qint64>::max()))
            throw JsonTypeFailure(std::string("\"") + key + "\" is out of the integer range");
        return qint64(unsignedValue);
    }
    if (value->is_number_integer())
        return value->get<qint64>();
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

// Values that are not strings become their compact JSON text, so 5 gives "5" and true gives
// "true".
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

// Accepts true, 1, 1.0 and the exact text "1". Other texts, "true" and "01" included, count as
// false, unlike in isTrue, where nothing but a JSON true passes.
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
    if (value->is_string())
        return value->get_ref<const std::string &>() == "1";
    return false;
}

} // namespace JsonFields
