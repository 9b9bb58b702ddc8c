#pragma once

#include "model/CatalogueProduct.h"
#include "model/Category.h"

#include <QStringView>
#include <QtGlobal>

#include <array>

// The built-in catalogue of the 37 products the store prices, in the store's own order, and the
// ordering rules of the customer lists. Sorting reads only the catalogue's sort numbers; names and
// categories shown on screen always come from the server's records.
class ProductCatalogue
{
public:
    static const std::array<CatalogueProduct, 37> &products();

    // The first row whose code equals `code` exactly (case-sensitive), or nullptr.
    static const CatalogueProduct *bySymbol(QStringView code);

    // The catalogue sort number of `code`, or `fallback` for a code outside the catalogue.
    static qint64 appSortOrder(QStringView code, qint64 fallback);

    // Three-way order of the list of one category: server sort order, then catalogue number,
    // then code. Negative, zero or positive.
    static int compareForAppList(QStringView codeA, qint64 sortA, QStringView codeB, qint64 sortB);

    // Three-way order of the list of all categories: gold, coins, currencies, metals, others,
    // each group in the order of compareForAppList.
    static int compareForGroupedList(QStringView codeA, Category catA, qint64 sortA,
                                     QStringView codeB, Category catB, qint64 sortB);
};
