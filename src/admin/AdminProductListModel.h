#pragma once

#include "model/RivoPrice.h"
#include "state/models/KeyedListModel.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

// The admin product list as shown: every product of the admin list, in the grouped order of
// the customer lists (gold, coins, currencies, metals, others; then sort order, catalogue
// order, code), with the texts of its tile. Rows are keyed by the product's id.
class AdminProductListModel : public KeyedListModel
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

    using KeyedListModel::KeyedListModel;

    // Shows `products` sorted, as keyed row changes: a view keeps its items, its focus and its
    // scroll position.
    void setProducts(const QList<RivoPrice> &products);
    // Moves one row to index `to` (counted after the move), as a move of rows.
    void moveProductRow(int from, int to);
    // The shown (sorted) list.
    QList<RivoPrice> products() const;
    const RivoPrice &productAt(int row) const { return m_rows.at(row).product; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    static QList<RivoPrice> sorted(QList<RivoPrice> products);

signals:
    void countChanged();

private:
    struct Row {
        QString key;
        RivoPrice product;
    };
    static QVariant valueOf(const RivoPrice &product, int role);

    QList<Row> m_rows;
};
