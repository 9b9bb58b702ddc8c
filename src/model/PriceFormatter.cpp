#include "model/PriceFormatter.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace
{

// Writes |value| with `decimals` fraction digits into `out` as plain ASCII ("1234.57"),
// rounded half away from zero on the exact binary value. Returns the length.
int writeRounded(double magnitude, int decimals, char *out, int capacity)
{
    // std::to_chars rounds correctly but breaks exact ties to even; a tie at `decimals` digits
    // happens only when magnitude * 2^(decimals+1) is an odd integer, so that case is detected
    // here and rounded up by hand.
    const double scaled = std::ldexp(magnitude, decimals + 1);
    const bool exactTie = scaled < 9007199254740992.0 && std::floor(scaled) == scaled &&
                          std::fmod(scaled, 2.0) == 1.0;
    if (!exactTie) {
        const auto result =
            std::to_chars(out, out + capacity, magnitude, std::chars_format::fixed, decimals);
        return int(result.ptr - out);
    }
    // The value is exactly representable with one more digit, which is a 5: drop it and add
    // one unit in the last kept place.
    const auto result =
        std::to_chars(out, out + capacity - 1, magnitude, std::chars_format::fixed, decimals + 1);
    int length = int(result.ptr - out) - 1;
    if (decimals == 0)
        --length; // the '.' before the dropped 5
    int i = length - 1;
    for (; i >= 0; --i) {
        if (out[i] == '.')
            continue;
        if (out[i] != '9') {
            ++out[i];
            break;
        }
        out[i] = '0';
    }
    if (i < 0) {
        std::memmove(out + 1, out, size_t(length));
        out[0] = '1';
        ++length;
    }
    return length;
}

} // namespace

QString PriceFormatter::format(double value)
{
    return formatWithDecimals(value, 2);
}

QString PriceFormatter::formatFx(double value)
{
    return formatWithDecimals(value, 4);
}

QString PriceFormatter::formatWithDecimals(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
    decimals = decimals < 0 ? 0 : (decimals > 8 ? 8 : decimals);

    // 309 integer digits at most, a point, up to 9 decimals and a carry digit.
    char plain[340];
    const int length = writeRounded(std::fabs(value), decimals, plain, int(sizeof plain));
    const int integerDigits = decimals > 0 ? length - decimals - 1 : length;

    bool allZero = true;
    for (int i = 0; i < length && allZero; ++i)
        allZero = plain[i] == '0' || plain[i] == '.';
    // A value that rounds to zero is written without a sign.
    const bool negative = value < 0 && !allZero;

    char16_t text[480];
    int n = 0;
    if (negative)
        text[n++] = u'-';
    for (int i = 0; i < integerDigits; ++i) {
        if (i > 0 && (integerDigits - i) % 3 == 0)
            text[n++] = u'.';
        text[n++] = char16_t(plain[i]);
    }
    if (decimals > 0) {
        text[n++] = u',';
        for (int i = integerDigits + 1; i < length; ++i)
            text[n++] = char16_t(plain[i]);
    }
    return QString(reinterpret_cast<const QChar *>(text), n);
}
