#pragma once

#include <QString>
#include <QStringView>

#include <string_view>

// Decimal numbers typed by staff or kept in local texts, always with a point as the decimal
// separator whatever the machine's locale: "1.5" is 1.5, while "1,5", "", "abc", "inf" and "nan"
// are not numbers.
namespace DecimalText
{
// `text` with blanks around it ignored, read as sign? digits ("." digits?)? exponent?; 0 when
// it is not such a number or does not fit a double.
double parsePoint(std::string_view text);
double parsePoint(QStringView text);

// The shortest text that reads back as `value`, with at least one decimal digit where it has no
// exponent: 0 gives "0.0", 2.5 gives "2.5", 100 gives "100.0".
QString withDecimal(double value);

// A whole number without a decimal part ("2", "0"), any other number as withDecimal ("2.5").
QString wholeOrDecimal(double value);
} // namespace DecimalText
