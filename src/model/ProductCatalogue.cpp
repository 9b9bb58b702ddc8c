#include "model/ProductCatalogue.h"

#include <QLatin1StringView>

namespace
{

constexpr std::array<CatalogueProduct, 37> catalogue{{
    {"USDTRY", "USD / TL", "DOVIZ", 1},
    {"EURTRY", "EUR / TL", "DOVIZ", 2},
    {"EURUSD", "EUR / USD", "DOVIZ", 3},
    {"GBPTRY", "GBP / TL", "DOVIZ", 4},
    {"CHFTRY", "CHF / TL", "DOVIZ", 5},
    {"AUDTRY", "AUD / TL", "DOVIZ", 6},
    {"CADTRY", "CAD / TL", "DOVIZ", 7},
    {"SARTRY", "SAR / TL", "DOVIZ", 8},
    {"JPYTRY", "JPY / TL", "DOVIZ", 9},
    {"HAS", "Has Altın", "ALTIN", 10},
    {"ONS", "Ons", "MADEN", 11},
    {"USDKG", "USD/KG", "MADEN", 12},
    {"EURKG", "EUR/KG", "MADEN", 13},
    {"GUMUSTRY", "Gümüş TL", "MADEN", 14},
    {"XAUXAG", "Altın/Gümüş", "MADEN", 15},
    {"XAGUSD", "Gümüş Ons", "MADEN", 16},
    {"GUMUSUSD", "Gümüş USD", "MADEN", 17},
    {"XPTUSD", "Platin Ons", "MADEN", 18},
    {"XPDUSD", "Paladyum Ons", "MADEN", 19},
    {"PLATIN", "Platin/USD", "MADEN", 20},
    {"PALADYUM", "Paladyum/USD", "MADEN", 21},
    {"GRAM", "Gram Altın", "ALTIN", 22},
    {"CEYREK_ESKI", "Eski Çeyrek", "SARRAFIYE", 23},
    {"YARIM_ESKI", "Eski Yarım", "SARRAFIYE", 24},
    {"TAM_ESKI", "Eski Tam", "SARRAFIYE", 25},
    {"ATA_ESKI", "Eski Ata", "SARRAFIYE", 26},
    {"ATA5_ESKI", "Eski Ata5", "SARRAFIYE", 27},
    {"GREMSE_ESKI", "Eski Gremse", "SARRAFIYE", 28},
    {"CEYREK_YENI", "Yeni Çeyrek", "SARRAFIYE", 29},
    {"YARIM_YENI", "Yeni Yarım", "SARRAFIYE", 30},
    {"TAM_YENI", "Yeni Tam", "SARRAFIYE", 31},
    {"ATA_YENI", "Yeni Ata", "SARRAFIYE", 32},
    {"ATA5_YENI", "Yeni Ata5", "SARRAFIYE", 33},
    {"GREMSE_YENI", "Yeni Gremse", "SARRAFIYE", 34},
    {"AYAR22", "22 Ayar", "ALTIN", 35},
    {"AYAR14", "14 Ayar", "ALTIN", 36},
    {"KULCEALTIN", "Külçe Altın", "SARRAFIYE", 37},
}};

int sign(qint64 difference)
{
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

// Group rank of the list of all categories: gold, coins, currencies, metals, anything else.
int categoryRank(QStringView category)
{
    if (category == QLatin1StringView("ALTIN"))
        return 0;
    if (category == QLatin1StringView("SARRAFIYE"))
        return 1;
    if (category == QLatin1StringView("DOVIZ"))
        return 2;
    if (category == QLatin1StringView("MADEN"))
        return 3;
    return 4;
}

} // namespace

const std::array<CatalogueProduct, 37> &ProductCatalogue::products()
{
    return catalogue;
}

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
    const qint64 catalogueA = appSortOrder(codeA, sortA);
    const qint64 catalogueB = appSortOrder(codeB, sortB);
    if (catalogueA != catalogueB)
        return catalogueA < catalogueB ? -1 : 1;
    return sign(codeA.compare(codeB, Qt::CaseSensitive));
}

int ProductCatalogue::groupRank(QStringView category)
{
    return categoryRank(category);
}

int ProductCatalogue::compareForGroupedList(QStringView codeA, QStringView catA, qint64 sortA,
                                            QStringView codeB, QStringView catB, qint64 sortB)
{
    const int rankA = categoryRank(catA);
    const int rankB = categoryRank(catB);
    if (rankA != rankB)
        return rankA < rankB ? -1 : 1;
    return compareForAppList(codeA, sortA, codeB, sortB);
}
