#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// How a provider writes its numbers in texts. JSON numbers are read under every format.
// auto: the last of '.' and ',' is the decimal mark when both appear ("5.246,80", "5,246.80"); a
// mark repeated is grouping ("1.234.567"); a single '.' or ',' is the decimal mark ("5246.80",
// "5246,80", "0,246"), except before exactly three digits after one to three digits ("5.246"):
// that could be either, and is refused rather than guessed. tr: '.' groups and ',' is the
// decimal mark. en: ',' groups and '.' is the mark.
enum class FeedNumberFormat { automatic, turkish, english };

namespace FeedNumber
{
// The number `value` holds, or none when it holds no number in `format`; then `why` (when given)
// says so in a few words that follow the value in a log line ("is not a number", or for an
// ambiguous text which format to choose). Groups of digits must be well formed ("5.246,80",
// never "52.46,80"). One currency sign or percent sign may stand before or after the number
// ("₺5.246,80", "$3.957,67", "%0,32", "43,50 €"), as may "TL" after it ("5.246,80 TL"), with or
// without a space; exponents, other words and two signs are not numbers.
std::optional<double> read(const nlohmann::ordered_json &value, FeedNumberFormat format,
                           QString *why = nullptr);
std::optional<double> readText(const QString &text, FeedNumberFormat format,
                               QString *why = nullptr);
std::optional<FeedNumberFormat> formatNamed(const QString &name);
} // namespace FeedNumber
