#pragma once

#include "model/BulkMarginScope.h"
#include "storage/Database.h"
#include "storage/ProductSettings.h"

#include <QStringList>

#include <optional>
#include <vector>

// The product settings of the 37 catalogue products, kept in the database and mirrored in
// memory (ordered by sort order, then catalogue order) so that building a price reply reads no
// database. Every change is written through in one transaction.
class ProductStore
{
public:
    // Loads the rows, adding any catalogue product the database does not hold yet (visible,
    // 0 % margins, catalogue position). Product ids are the catalogue sort numbers.
    explicit ProductStore(Database &db);

    const std::vector<ProductSettings> &products() const { return m_products; }
    std::optional<ProductSettings> byId(qint64 id) const;

    // Replaces the stored settings of the given products (matched by id) in one transaction.
    void update(const std::vector<ProductSettings> &changed);
    // Every product one bulk margin of `scope` reaches (BulkMarginScopes::reaches), with these
    // margins (not stored yet: give them to `update`).
    std::vector<ProductSettings> withBulkMargins(BulkMarginScope scope, MarginType type, double buy,
                                                 double sell) const;
    // Every margin 0 %, every product visible, catalogue order.
    void resetToDefaults();

private:
    void load();
    void write(const ProductSettings &p);

    Database &m_db;
    std::vector<ProductSettings> m_products;
};
