/*
 * Turns plain structs into the JSON text of a price reply's data object. catalogue() or a test's
 * own list supplies the products, and data() writes each through productJson() and adds the fields
 * of Meta. The result can be wrapped by FakeStoreServer::pricesOk(), which adds the success
 * envelope.
 */
#pragma once

#include "model/ProductCatalogue.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// Price payloads as the store server sends them ("data" of a price reply), for tests and
// benchmarks.
namespace PriceFixtures
{

struct Product {
    QString symbol;
    QString category;
    double rawBuy = 0;
    double rawSell = 0;
    double buyMargin = 0;
    double sellMargin = 0;
    const char *marginType = "percent";
    bool visible = true;
    qint64 sortOrder = 0;
    QString name = QString(); // empty: the symbol
};

// The two optional fields are left out of the JSON when unset, not written as null, so a test can
// cover replies that lack them.
struct Meta {
    QString source = QStringLiteral("api1");
    std::optional<QString> sourceLabel;
    std::optional<qint64> refreshAgeSeconds;
    bool isStale = false;
    QString updatedAt = QStringLiteral("2026-12-15T09:00:00Z");
};

inline nlohmann::ordered_json productJson(const Product &p, qint64 id)
{
    // The ordered variant keeps keys in insertion order, where the default one would sort them by
    // name.
    nlohmann::ordered_json j;
    j["id"] = id;
    j["symbol"] = p.symbol.toStdString();
    j["name"] = (p.name.isEmpty() ? p.symbol : p.name).toStdString();
    j["category"] = p.category.toStdString();
    // The server's own customer prices; the program recomputes them from raw and margin.
    j["buy"] = p.rawBuy;
    j["sell"] = p.rawSell;
    j["raw_buy"] = p.rawBuy;
    j["raw_sell"] = p.rawSell;
    j["updated_at"] = "2026-12-15T09:00:00Z";
    j["is_visible"] = p.visible;
    j["sort_order"] = p.sortOrder;
    j["margin_type"] = p.marginType;
    j["buy_margin"] = p.buyMargin;
    j["sell_margin"] = p.sellMargin;
    return j;
}

inline QByteArray data(const QList<Product> &products, const Meta &meta = {})
{
    nlohmann::ordered_json j;
    j["prices"] = nlohmann::ordered_json::array();
    // Ids follow list position from 1, so reordering the list gives a product another id.
    qint64 id = 1;
    for (const Product &p : products)
        j["prices"].push_back(productJson(p, id++));
    j["updated_at"] = meta.updatedAt.toStdString();
    j["is_stale"] = meta.isStale;
    j["source"] = meta.source.toStdString();
    if (meta.sourceLabel)
        j["source_label"] = meta.sourceLabel->toStdString();
    // Products with visible set to false are listed and counted too.
    j["price_count"] = products.size();
    if (meta.refreshAgeSeconds)
        j["refresh_age_seconds"] = *meta.refreshAgeSeconds;
    return QByteArray::fromStdString(j.dump());
}

// The whole 37-product catalogue with plausible prices; `shift` moves every raw price.
inline QList<Product> catalogue(double shift = 0)
{
    QList<Product> products;
    for (const CatalogueProduct &row : ProductCatalogue::products()) {
        Product p;
        p.symbol = QString::fromUtf8(row.code);
        p.category = QString(categoryCode(row.category));
        // The price grows with the sort order, at a scale set by category: sort order 3 gives 33
        // for a currency, 120 for a metal and 900 for anything else.
        const double base = row.category == Category::currencies ? 30.0 + row.sortOrder
                            : row.category == Category::metals   ? 40.0 * row.sortOrder
                                                                 : 3000.0 * row.sortOrder / 10;
        p.rawBuy = base + shift;
        // The shift is added after the 1% markup, so it leaves the spread alone: base 120 gives
        // 120 and 121.2, and with a shift of 5 it gives 125 and 126.2.
        p.rawSell = base * 1.01 + shift;
        p.buyMargin = 0.5;
        p.sellMargin = 1.0;
        p.sortOrder = row.sortOrder;
        products.append(p);
    }
    return products;
}

} // namespace PriceFixtures
