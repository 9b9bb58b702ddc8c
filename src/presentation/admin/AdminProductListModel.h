#pragma once

#include "model/RivoPrice.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The admin product list as shown: every product of the admin list, in the grouped order of
// the customer lists (gold, coins, currencies, metals, others; then sort order, catalogue
// order, code), with the texts of its tile. Rows are keyed by the product's id.
class AdminProductListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the admin products screen")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role {
        ProductIdRole = Qt::UserRole + 1,
        NameRole,
        IsVisibleRole,
        MarginSummaryRole,
        ApiBuyRole,
        ApiSellRole,
        ShownBuyRole,
        ShownSellRole,
    };

    using QAbstractListModel::QAbstractListModel;

    // Shows `products` sorted. The same products in another order are moved row by row (never a
    // reset), so a view keeps its scroll position; other products replace the list.
    void setProducts(const QList<RivoPrice> &products);
    // Moves one row to index `to` (counted after the move), as a move of rows.
    void moveProductRow(int from, int to);
    // The shown (sorted) list.
    const QList<RivoPrice> &products() const { return m_products; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    static QList<RivoPrice> sorted(QList<RivoPrice> products);

signals:
    void countChanged();

private:
    QList<RivoPrice> m_products;
};
