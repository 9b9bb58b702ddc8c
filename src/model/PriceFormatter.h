#pragma once

#include <QString>

// Turkish number texts for prices: "." groups thousands, "," separates decimals, "-" leads a
// negative number. Rounding is half away from zero on the exact value of the double.
// Allocation-light and locale-free: it runs for every row on every price tick.
class PriceFormatter
{
public:
    // Two decimals: 1234567.891 gives "1.234.567,89".
    static QString format(double value);

    // Four decimals: 34.56789 gives "34,5679".
    static QString formatFx(double value);

    // Any number of decimals from 0 to 8.
    static QString formatWithDecimals(double value, int decimals);
};
