/*
 * Keeps the admin products as keyed rows and turns each into display texts for its tile. A new
 * list is sorted, keyed by product id and merged into the existing rows, so the view sees row
 * changes instead of a reset. A single row can also be moved directly, without sorting, ahead of
 * the list that a save brings back.
 */
#include "admin/AdminProductListModel.h"

#include "model/AdminPriceDisplay.h"
#include "model/ProductCatalogue.h"

#include <algorithm>

QList<RivoPrice> AdminProductListModel::sorted(QList<RivoPrice> products)
{
    // Products that compare equal keep their incoming order, so repeated loads of the same list do
    // not shuffle rows. The list is taken by value, which leaves the caller's copy unsorted.
    std::stable_sort(products.begin(), products.end(), [](const RivoPrice &a, const RivoPrice &b) {
        return ProductCatalogue::compareForGroupedList(a.symbol, a.category, a.sortOrder, b.symbol,
                                                       b.category, b.sortOrder) < 0;
    });
    return products;
}

void AdminProductListModel::setProducts(const QList<RivoPrice> &products)
{
    const QList<RivoPrice> next = sorted(products);
    QStringList ids;
    ids.reserve(next.size());
    for (const RivoPrice &product : next)
        ids.append(QString::number(product.id));
    // Keys and products are matched by index: keys.at(i) must belong to next.at(i), so both have
    // to come from the same sorted list.
    const QStringList keys = uniqueKeys(ids);
    // Taken before applyKeys changes m_rows. A pure reorder or a change of prices leaves the size
    // equal and emits no countChanged.
    const auto countBefore = m_rows.size();
    applyKeys(
        m_rows, keys, [](const Row &row) { return row.key; },
        [&](int i) {
            return Row{keys.at(i), next.at(i)};
        },
        [&](Row &row, int i) { row.product = next.at(i); });
    if (m_rows.size() != countBefore)
        emit countChanged();
}

QList<RivoPrice> AdminProductListModel::products() const
{
    QList<RivoPrice> products;
    products.reserve(m_rows.size());
    for (const Row &row : m_rows)
        products.append(row.product);
    return products;
}

void AdminProductListModel::moveProductRow(int from, int to)
{
    // A move onto itself must stop here, because Qt rejects it in beginMoveRows and endMoveRows
    // may not follow a rejected begin. For a real move the two indexes differ: from 1 to 3
    // announces destination 4, while from 3 to 1 announces 1.
    if (from < 0 || from >= m_rows.size() || to < 0 || to >= m_rows.size() || from == to)
        return;
    // beginMoveRows names the place before which the row lands, counted before the move.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    // QList::move takes the final index, so `to` is used unadjusted here. The product's sortOrder
    // is not touched.
    m_rows.move(from, to);
    endMoveRows();
}

int AdminProductListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a row has no children of its own.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant AdminProductListModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid, foreign and out-of-range indexes, which m_rows.at() below relies on.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return valueOf(m_rows.at(index.row()).product, role);
}

QVariant AdminProductListModel::valueOf(const RivoPrice &p, int role)
{
    switch (role) {
    case ProductIdRole:
        return p.id;
    case NameRole:
        return p.name;
    case IsVisibleRole:
        return p.isVisible;
    case MarginSummaryRole:
        return AdminPriceDisplay::marginSummary(p);
    case ApiBuyRole:
        return AdminPriceDisplay::format(p, p.rawBuy);
    case ApiSellRole:
        return AdminPriceDisplay::format(p, p.rawSell);
    case ShownBuyRole:
        return AdminPriceDisplay::format(p, p.buy);
    case ShownSellRole:
        return AdminPriceDisplay::format(p, p.sell);
    default:
        return {};
    }
}

QHash<int, QByteArray> AdminProductListModel::roleNames() const
{
    // These names are what QML delegates bind to, so renaming one breaks its bindings without a
    // compile error.
    return {{ProductIdRole, "productId"},
            {NameRole, "name"},
            {IsVisibleRole, "productVisible"},
            {MarginSummaryRole, "marginSummary"},
            {ApiBuyRole, "apiBuy"},
            {ApiSellRole, "apiSell"},
            {ShownBuyRole, "shownBuy"},
            {ShownSellRole, "shownSell"}};
}
