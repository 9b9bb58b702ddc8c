/*
 * Reads decimal texts with a point into doubles and writes doubles as short texts, independent of
 * the locale. Reading trims the text, checks its whole form and only then converts it, and gives 0
 * for whatever it cannot read. Both writers build on the shortest text that reads back as the same
 * double.
 */
#include "model/DecimalText.h"

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <string>

namespace
{
bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// sign? (digits ("." digits?)? | "." digits) (("e" | "E") sign? digits)?
bool isDecimalNumber(std::string_view text)
{
    size_t i = 0;
    // Moves the shared position past the digits and returns how many there were.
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
    // "5." and ".5" pass, a lone "." does not. Words such as "inf" and "nan", which
    // std::from_chars would take, also stop here.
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

// Typed numbers are short; a longer text is not one.
constexpr qsizetype kMaxNumberLength = 64;

std::string shortest(double value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        return "0";
    return std::string(buffer, end);
}
} // namespace

double DecimalText::parsePoint(std::string_view text)
{
    while (!text.empty() && isAsciiSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isAsciiSpace(text.back()))
        text.remove_suffix(1);
    if (!isDecimalNumber(text))
        return 0;
    // std::from_chars does not accept a leading plus sign.
    if (text.front() == '+')
        text.remove_prefix(1);
    double result = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // A well-formed number too large for a double, such as "1e999", ends here as 0.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(result))
        return 0;
    return result;
}

double DecimalText::parsePoint(QStringView text)
{
    if (text.size() > kMaxNumberLength)
        return 0;
    const QByteArray utf8 = text.toUtf8();
    return parsePoint(std::string_view(utf8.constData(), size_t(utf8.size())));
}

QString DecimalText::withDecimal(double value)
{
    std::string text = shortest(value);
    // 50 becomes "50.0" while 2.5 stays as it is. A text with an exponent gets no suffix, nor do
    // infinity and NaN.
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return QString::fromStdString(text);
}

QString DecimalText::wholeOrDecimal(double value)
{
    // The bound keeps the cast within qint64 and writes 100000 in full, where the shortest form is
    // "1e+05".
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::fromStdString(shortest(value));
}
