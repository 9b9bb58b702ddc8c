/*
 * Holds a fixed product table and the three-way comparisons that put customer lists in order.
 * Lookups scan the table by code, and the sort number found there breaks ties between equal server
 * sort orders. The grouped comparison ranks the category first and leaves the order inside a group
 * to the plain one, so both views agree within a category.
 */
#include "model/ProductCatalogue.h"

#include <QLatin1StringView>

namespace
{

// The size 37 is also part of the return type of products(), so adding or removing a row means
// changing it in both places. Sort numbers run from 1 to 37 in row order.
constexpr std::array<CatalogueProduct, 37> catalogue{{
    {"USDTRY", "USD / TL", Category::currencies, 1},
    {"EURTRY", "EUR / TL", Category::currencies, 2},
    {"EURUSD", "EUR / USD", Category::currencies, 3},
    {"GBPTRY", "GBP / TL", Category::currencies, 4},
    {"CHFTRY", "CHF / TL", Category::currencies, 5},
    {"AUDTRY", "AUD / TL", Category::currencies, 6},
    {"CADTRY", "CAD / TL", Category::currencies, 7},
    {"SARTRY", "SAR / TL", Category::currencies, 8},
    {"JPYTRY", "JPY / TL", Category::currencies, 9},
    {"HAS", "Has Altın", Category::gold, 10},
    {"ONS", "Ons", Category::metals, 11},
    {"USDKG", "USD/KG", Category::metals, 12},
    {"EURKG", "EUR/KG", Category::metals, 13},
    {"GUMUSTRY", "Gümüş TL", Category::metals, 14},
    {"XAUXAG", "Altın/Gümüş", Category::metals, 15},
    {"XAGUSD", "Gümüş Ons", Category::metals, 16},
    {"GUMUSUSD", "Gümüş USD", Category::metals, 17},
    {"XPTUSD", "Platin Ons", Category::metals, 18},
    {"XPDUSD", "Paladyum Ons", Category::metals, 19},
    {"PLATIN", "Platin/USD", Category::metals, 20},
    {"PALADYUM", "Paladyum/USD", Category::metals, 21},
    {"GRAM", "Gram Altın", Category::gold, 22},
    {"CEYREK_ESKI", "Eski Çeyrek", Category::coins, 23},
    {"YARIM_ESKI", "Eski Yarım", Category::coins, 24},
    {"TAM_ESKI", "Eski Tam", Category::coins, 25},
    {"ATA_ESKI", "Eski Ata", Category::coins, 26},
    {"ATA5_ESKI", "Eski Ata5", Category::coins, 27},
    {"GREMSE_ESKI", "Eski Gremse", Category::coins, 28},
    {"CEYREK_YENI", "Yeni Çeyrek", Category::coins, 29},
    {"YARIM_YENI", "Yeni Yarım", Category::coins, 30},
    {"TAM_YENI", "Yeni Tam", Category::coins, 31},
    {"ATA_YENI", "Yeni Ata", Category::coins, 32},
    {"ATA5_YENI", "Yeni Ata5", Category::coins, 33},
    {"GREMSE_YENI", "Yeni Gremse", Category::coins, 34},
    {"AYAR22", "22 Ayar", Category::gold, 35},
    {"AYAR14", "14 Ayar", Category::gold, 36},
    {"KULCEALTIN", "Külçe Altın", Category::coins, 37},
}};

int sign(qint64 difference)
{
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

} // namespace

const std::array<CatalogueProduct, 37> &ProductCatalogue::products()
{
    return catalogue;
}

// A linear scan over the rows. The result points into the static table, so it stays valid for the
// whole run and must not be deleted.
const CatalogueProduct *ProductCatalogue::bySymbol(QStringView code)
{
    // Catalogue codes are ASCII, so a Latin-1 view compares them exactly.
    for (const CatalogueProduct &product : catalogue) {
        if (code == QLatin1StringView(product.code))
            return &product;
    }
    return nullptr;
}

qint64 ProductCatalogue::appSortOrder(QStringView code, qint64 fallback)
{
    const CatalogueProduct *product = bySymbol(code);
    return product ? product->sortOrder : fallback;
}

int ProductCatalogue::compareForAppList(QStringView codeA, qint64 sortA, QStringView codeB,
                                        qint64 sortB)
{
    if (sortA != sortB)
        return sortA < sortB ? -1 : 1;
    // Reached only when both server orders are equal, so an unknown code falls back to that shared
    // number. With both orders 0, USDTRY gets 1, HAS gets 10 and an unknown code stays 0, which
    // puts it before both.
    const qint64 catalogueA = appSortOrder(codeA, sortA);
    const qint64 catalogueB = appSortOrder(codeB, sortB);
    if (catalogueA != catalogueB)
        return catalogueA < catalogueB ? -1 : 1;
    // The code decides last, so zero means the same server order and the same code.
    // QStringView::compare promises only a sign, hence the reduction to -1, 0 or 1.
    return sign(codeA.compare(codeB, Qt::CaseSensitive));
}

int ProductCatalogue::compareForGroupedList(QStringView codeA, Category catA, qint64 sortA,
                                            QStringView codeB, Category catB, qint64 sortB)
{
    // The groups in the order of Category, `other` last.
    const int rankA = static_cast<int>(catA);
    // The rank is the enumerator's value, so reordering Category also reorders the groups on
    // screen.
    const int rankB = static_cast<int>(catB);
    if (rankA != rankB)
        return rankA < rankB ? -1 : 1;
    return compareForAppList(codeA, sortA, codeB, sortB);
}
