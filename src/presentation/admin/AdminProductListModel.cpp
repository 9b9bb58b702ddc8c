/*
 * Presents the admin products as a flat list that changes with as little disturbance to views as
 * possible. setProducts() sorts the incoming products and compares their ids with the shown ones,
 * then either resets the model or moves rows one at a time and refreshes them. data() formats the
 * texts at each read, so nothing formatted has to be kept in step. An order made by
 * moveProductRow() lasts until the next setProducts(), which sorts by the products' own fields.
 */
#include "presentation/admin/AdminProductListModel.h"

#include "model/AdminPriceDisplay.h"
#include "model/ProductCatalogue.h"

#include <algorithm>

QList<RivoPrice> AdminProductListModel::sorted(QList<RivoPrice> products)
{
    // The sort is stable, so products that compare equal keep their incoming order and do not swap
    // places when the same list arrives again.
    std::stable_sort(products.begin(), products.end(), [](const RivoPrice &a, const RivoPrice &b) {
        return ProductCatalogue::compareForGroupedList(a.symbol, a.category, a.sortOrder, b.symbol,
                                                       b.category, b.sortOrder) < 0;
    });
    return products;
}

void AdminProductListModel::setProducts(const QList<RivoPrice> &products)
{
    QList<RivoPrice> next = sorted(products);
    const auto idsOf = [](const QList<RivoPrice> &list) {
        QList<qint64> ids;
        ids.reserve(list.size());
        for (const RivoPrice &p : list)
            ids.append(p.id);
        return ids;
    };
    // The id lists in row order drive the moves; their sorted copies only tell whether both lists
    // hold the same products.
    QList<qint64> current = idsOf(m_products);
    QList<qint64> wanted = idsOf(next);
    QList<qint64> currentSorted = current;
    QList<qint64> wantedSorted = wanted;
    std::sort(currentSorted.begin(), currentSorted.end());
    std::sort(wantedSorted.begin(), wantedSorted.end());
    if (currentSorted != wantedSorted ||
        std::adjacent_find(wantedSorted.cbegin(), wantedSorted.cend()) != wantedSorted.cend()) {
        // Other products (or ids that do not key rows): the list starts over.
        beginResetModel();
        m_products = std::move(next);
        endResetModel();
        emit countChanged();
        return;
    }
    // The same products, perhaps in another order: rows move to their places, so that views
    // keep their items and their scroll position, then every row's texts are refreshed.
    for (int row = 0; row < wanted.size(); ++row) {
        // Rows before this one are already in place, so the search starts here, and it finds the
        // id because both lists hold the same unique ids. From 1, 2, 3 to 3, 1, 2, row 0 finds id
        // 3 at 2 and moves it; rows 1 and 2 then match.
        const int from = int(current.indexOf(wanted.at(row), row));
        if (from == row)
            continue;
        moveProductRow(from, row);
        // The id list must follow the model's move, or later searches would give stale rows.
        current.move(from, row);
    }
    // The moves carried the old values along. Each id now stands in its final row, so the new
    // values can replace them without a structural change.
    m_products = std::move(next);
    if (!m_products.isEmpty())
        emit dataChanged(index(0), index(int(m_products.size()) - 1));
}

void AdminProductListModel::moveProductRow(int from, int to)
{
    if (from < 0 || from >= m_products.size() || to < 0 || to >= m_products.size() || from == to)
        return;
    // beginMoveRows names the place before which the row lands, counted before the move.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    // With four rows, moving 0 to 2 announces place 3, while moving 2 to 0 announces place 0.
    m_products.move(from, to);
    endMoveRows();
}

int AdminProductListModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent must report zero.
    return parent.isValid() ? 0 : int(m_products.size());
}

QVariant AdminProductListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const RivoPrice &p = m_products.at(index.row());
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
    return {{ProductIdRole, "productId"},
            {NameRole, "name"},
            {IsVisibleRole, "productVisible"},
            {MarginSummaryRole, "marginSummary"},
            {ApiBuyRole, "apiBuy"},
            {ApiSellRole, "apiSell"},
            {ShownBuyRole, "shownBuy"},
            {ShownSellRole, "shownSell"}};
}
