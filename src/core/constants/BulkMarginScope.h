#pragma once

#include <QString>

#include <array>

// The two product groups one bulk margin can cover, in the order the admin screen shows them.
// The name travels to the server ("rivo", "doviz"); the template key keeps the last bulk margin
// applied to the group on this device.
enum class BulkMarginScope { rivo, doviz };

struct BulkMarginScopeInfo {
    const char *name;
    QString label;
    QString subLabel;
    QString templateKey;
};

namespace BulkMarginScopes
{
inline constexpr std::array<BulkMarginScope, 2> all = {BulkMarginScope::rivo,
                                                       BulkMarginScope::doviz};

// `doviz` has its own entry; anything else takes the `rivo` entry.
inline const BulkMarginScopeInfo &info(BulkMarginScope scope)
{
    static const BulkMarginScopeInfo rivo{"rivo", QStringLiteral("Altın & Sarrafiye"),
                                          QStringLiteral("Altın ve sarrafiye"),
                                          QStringLiteral("tg_default_margin_rivo")};
    static const BulkMarginScopeInfo doviz{"doviz", QStringLiteral("Döviz Kurları"),
                                           QStringLiteral("Dolar, Euro, Sterlin"),
                                           QStringLiteral("tg_default_margin_doviz")};
    return scope == BulkMarginScope::doviz ? doviz : rivo;
}

inline QString name(BulkMarginScope scope)
{
    return QString::fromLatin1(info(scope).name);
}
} // namespace BulkMarginScopes
