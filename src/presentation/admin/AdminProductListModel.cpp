#include "presentation/admin/AdminProductListModel.h"

#include "core/constants/VavovEvadorev.h"
#include "domain/AdminPriceDisplay.h"

#include <algorithm>

QList<RivoPrice> AdminProductListModel::sorted(QList<RivoPrice> products)
{
    std::stable_sort(products.begin(), products.end(), [](const RivoPrice &a, const RivoPrice &b) {
        return VavovEvadorev::compareForGroupedList(a.symbol, a.category, a.sortOrder, b.symbol,
                                                    b.category, b.sortOrder) < 0;
    });
    return products;
}

void AdminProductListModel::setProducts(const QList<RivoPrice> &products)
{
    QList<RivoPrice> next = sorted(products);
    const bool sameRows =
        next.size() == m_products.size() &&
        std::equal(next.cbegin(), next.cend(), m_products.cbegin(),
                   [](const RivoPrice &a, const RivoPrice &b) { return a.id == b.id; });
    if (sameRows) {
        m_products = std::move(next);
        if (!m_products.isEmpty())
            emit dataChanged(index(0), index(int(m_products.size()) - 1));
        return;
    }
    beginResetModel();
    m_products = std::move(next);
    endResetModel();
    emit countChanged();
}

int AdminProductListModel::rowCount(const QModelIndex &parent) const
{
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
