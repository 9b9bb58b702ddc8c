#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <string_view>

// How a product's buy and sell margins apply: `fixed` adds an amount in the price's own
// currency, `percent` adds a percentage of the raw price (2.5 means 2.5 %).
// On the wire it travels as its name, "fixed" or "percent".
enum class MarginType { fixed, percent };

inline QLatin1StringView marginTypeName(MarginType type)
{
    return type == MarginType::fixed ? QLatin1StringView("fixed") : QLatin1StringView("percent");
}

// Exactly "fixed" is `fixed`; any other text (other case included) is `percent`.
inline MarginType marginTypeFromName(QStringView name)
{
    return name == QLatin1StringView("fixed") ? MarginType::fixed : MarginType::percent;
}
// The same for a name as UTF-8 bytes (the price reader's, read in place).
inline MarginType marginTypeFromName(std::string_view utf8)
{
    return utf8 == "fixed" ? MarginType::fixed : MarginType::percent;
}
