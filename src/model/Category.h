#pragma once

#include <QLatin1StringView>
#include <QStringView>

// The product groups the store prices, in the order the list of all categories shows them.
// Records hold a category as this value; the server and the stored files carry it as its code
// ("ALTIN", "SARRAFIYE", "DOVIZ", "MADEN"), read and written only by the records' JSON readers
// and writers. A product with any other code falls under `other`, written back as "".
enum class Category { gold, coins, currencies, metals, other };

// The code of a group; empty for `other`, which has none of its own.
inline QLatin1StringView categoryCode(Category category)
{
    switch (category) {
    case Category::gold:
        return QLatin1StringView("ALTIN");
    case Category::coins:
        return QLatin1StringView("SARRAFIYE");
    case Category::currencies:
        return QLatin1StringView("DOVIZ");
    case Category::metals:
        return QLatin1StringView("MADEN");
    case Category::other:
        break;
    }
    return {};
}

// The group of a code, compared exactly (case-sensitive); any other text is `other`.
inline Category categoryFromCode(QStringView code)
{
    for (const Category category :
         {Category::gold, Category::coins, Category::currencies, Category::metals}) {
        if (code == categoryCode(category))
            return category;
    }
    return Category::other;
}
