/*
 * Keeps the products' settings in the database and in a sorted list in memory. The constructor
 * first inserts the missing rows, then load reads the table and joins it with the catalogue, which
 * supplies name and category. byId and withBulkMargins read only the list. Settings of existing
 * rows change only through update, which reloads the list whether the write succeeded or not;
 * resetToDefaults builds its values from the list and hands them to update.
 */
#include "storage/ProductStore.h"

#include "model/ProductCatalogue.h"

#include <algorithm>

namespace
{

// The catalogue's sort number becomes both id and sort order: number 12 gives id 12 at position
// 12. Visibility and margins keep the struct's defaults.
ProductSettings catalogueDefaults(const CatalogueProduct &row)
{
    ProductSettings p;
    p.id = row.sortOrder;
    p.symbol = QString::fromUtf8(row.code);
    p.name = QString::fromUtf8(row.name);
    p.category = categoryCode(row.category);
    p.sortOrder = row.sortOrder;
    return p;
}

} // namespace

ProductStore::ProductStore(Database &db) : m_db(db)
{
    m_db.transaction();
    try {
        for (const CatalogueProduct &row : ProductCatalogue::products()) {
            const ProductSettings p = catalogueDefaults(row);
            // A row whose id or symbol is already there is left alone, so settings changed earlier
            // survive a restart.
            m_db.exec(QStringLiteral("INSERT OR IGNORE INTO products (id, symbol, sort_order, "
                                     "is_visible, margin_type, buy_margin, sell_margin) "
                                     "VALUES (?, ?, ?, 1, 'percent', 0, 0)"),
                      {p.id, p.symbol, p.sortOrder});
        }
        m_db.commit();
    } catch (...) {
        m_db.rollback();
        throw;
    }
    load();
}

void ProductStore::load()
{
    m_products.clear();
    QSqlQuery q =
        m_db.exec(QStringLiteral("SELECT id, symbol, sort_order, is_visible, margin_type, "
                                 "buy_margin, sell_margin FROM products"));
    while (q.next()) {
        const QString symbol = q.value(1).toString();
        const CatalogueProduct *row = ProductCatalogue::bySymbol(symbol);
        if (!row)
            continue; // a product the catalogue no longer has
        ProductSettings p = catalogueDefaults(*row);
        p.id = q.value(0).toLongLong();
        p.sortOrder = q.value(2).toLongLong();
        p.isVisible = q.value(3).toInt() != 0;
        p.marginType = marginTypeFromName(q.value(4).toString());
        p.buyMargin = q.value(5).toDouble();
        p.sellMargin = q.value(6).toDouble();
        m_products.push_back(p);
    }
    std::stable_sort(m_products.begin(), m_products.end(),
                     [](const ProductSettings &a, const ProductSettings &b) {
                         // Stored sort orders may repeat, as the table does not make them unique;
                         // the catalogue then settles the order.
                         if (a.sortOrder != b.sortOrder)
                             return a.sortOrder < b.sortOrder;
                         return ProductCatalogue::appSortOrder(a.symbol, 0) <
                                ProductCatalogue::appSortOrder(b.symbol, 0);
                     });
}

std::optional<ProductSettings> ProductStore::byId(qint64 id) const
{
    for (const auto &p : m_products) {
        if (p.id == id)
            return p;
    }
    return std::nullopt;
}

// Runs inside update's transaction. An id with no row changes nothing and raises no error; the
// symbol is not rewritten.
void ProductStore::write(const ProductSettings &p)
{
    m_db.exec(QStringLiteral("UPDATE products SET sort_order = ?, is_visible = ?, margin_type = ?, "
                             "buy_margin = ?, sell_margin = ? WHERE id = ?"),
              {p.sortOrder, p.isVisible ? 1 : 0, QString(marginTypeName(p.marginType)), p.buyMargin,
               p.sellMargin, p.id});
}

void ProductStore::update(const std::vector<ProductSettings> &changed)
{
    m_db.transaction();
    try {
        for (const auto &p : changed)
            write(p);
        m_db.commit();
    } catch (...) {
        m_db.rollback();
        load();
        throw;
    }
    load();
}

std::vector<ProductSettings> ProductStore::withBulkMargins(BulkMarginScope scope, MarginType type,
                                                           double buy, double sell) const
{
    std::vector<ProductSettings> changed;
    // The loop variable is a copy, so the list stays as it was until update stores the result.
    // With percent, 1 and 2, a reached product keeps its order and visibility and carries margins
    // 1 and 2.
    for (ProductSettings p : m_products) {
        if (!BulkMarginScopes::reaches(scope, type == MarginType::fixed,
                                       categoryFromCode(p.category), p.symbol))
            continue;
        p.marginType = type;
        p.buyMargin = buy;
        p.sellMargin = sell;
        changed.push_back(p);
    }
    return changed;
}

void ProductStore::resetToDefaults()
{
    std::vector<ProductSettings> changed;
    for (ProductSettings p : m_products) {
        const CatalogueProduct *row = ProductCatalogue::bySymbol(p.symbol);
        // The id stays, since write finds the row by it. A product moved to place 1 whose
        // catalogue number is 12 goes back to 12.
        p.sortOrder = row ? row->sortOrder : p.sortOrder;
        p.isVisible = true;
        p.marginType = MarginType::percent;
        p.buyMargin = 0;
        p.sellMargin = 0;
        changed.push_back(p);
    }
    update(changed);
}
