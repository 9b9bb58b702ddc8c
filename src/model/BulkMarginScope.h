#pragma once

#include "model/Category.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The two product groups one bulk margin can cover, in the order the admin screen shows them.
// The name travels to the server ("rivo", "doviz"); the template key keeps the last bulk margin
// applied to the group on this device.
enum class BulkMarginScope { goldAndCoins, currencies };

struct BulkMarginScopeInfo {
    const char *name;
    QString label;
    QString subLabel;
    QString templateKey;
};

namespace BulkMarginScopes
{
inline constexpr std::array<BulkMarginScope, 2> all = {BulkMarginScope::goldAndCoins,
                                                       BulkMarginScope::currencies};

// `currencies` has its own entry; anything else takes the gold-and-coins entry.
inline const BulkMarginScopeInfo &info(BulkMarginScope scope)
{
    static const BulkMarginScopeInfo goldAndCoins{"rivo", QStringLiteral("Altın & Sarrafiye"),
                                                  QStringLiteral("Altın ve sarrafiye"),
                                                  QStringLiteral("tg_default_margin_rivo")};
    static const BulkMarginScopeInfo currencies{"doviz", QStringLiteral("Döviz Kurları"),
                                                QStringLiteral("Dolar, Euro, Sterlin"),
                                                QStringLiteral("tg_default_margin_doviz")};
    return scope == BulkMarginScope::currencies ? currencies : goldAndCoins;
}

inline QString name(BulkMarginScope scope)
{
    return QString::fromLatin1(info(scope).name);
}

// The scope with this name, or none.
inline std::optional<BulkMarginScope> fromName(QStringView name)
{
    for (const BulkMarginScope scope : all) {
        if (name == QLatin1String(info(scope).name))
            return scope;
    }
    return std::nullopt;
}

// Whether a product's prices are in Turkish lira: every gold and coin row, and the currency pairs
// whose second currency is the lira ("USDTRY"; a cross rate such as "EURUSD" is in dollars).
inline bool quotedInLira(Category category, QStringView symbol)
{
    if (category == Category::gold || category == Category::coins)
        return true;
    return symbol.endsWith(QLatin1String("TRY"));
}

// Whether one bulk margin of `scope` reaches a product. The scope covers gold and coins ("rivo")
// or currencies ("doviz"). A percentage reaches every row of the scope; a fixed amount is in
// lira, so it reaches only the rows quoted in lira and leaves a cross rate's margin as it was.
inline bool reaches(BulkMarginScope scope, bool fixedAmount, Category category, QStringView symbol)
{
    const bool covered = scope == BulkMarginScope::currencies
                             ? category == Category::currencies
                             : category == Category::gold || category == Category::coins;
    return covered && (!fixedAmount || quotedInLira(category, symbol));
}
} // namespace BulkMarginScopes
