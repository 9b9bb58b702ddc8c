#pragma once

#include "model/PriceDirection.h"
#include "model/RivoPrice.h"
#include "state/PriceMove.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The rows of one showcase price block: a fixed list of products under the board's own labels,
// with the buying price in the neutral colour and the selling price in the colour of its last
// move (and an arrow for up or down). A product missing from the snapshot or hidden keeps its
// row with empty price cells. Each snapshot changes only the cells that moved.
class VitrinTableModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the showcase")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool fourDecimals READ fourDecimals CONSTANT)
    Q_PROPERTY(int count READ count CONSTANT)
public:
    enum Role {
        LabelRole = Qt::UserRole + 1,
        BuyTextRole,
        SellTextRole,
        // The last move of the selling price (PriceMove::Direction), coloured by the theme.
        DirectionRole,
        ArrowRole,
        EvenRole,
        // The row read as one sentence by a screen reader (PriceSentence).
        AccessibleTextRole
    };

    struct Row {
        QString symbol;
        QString label;
    };
    // The cells one row shows.
    struct Cells {
        QString buyText;
        QString sellText;
        QString arrow; // icon name: "arrow_upward", "arrow_downward" or ""
        PriceDirection direction = PriceDirection::flat;

        bool operator==(const Cells &) const = default;
    };

    VitrinTableModel(QString title, QList<Row> rows, bool fourDecimals, QObject *parent = nullptr);

    // The showcase's direction glyph: an upward or a downward arrow, none when flat (the phone
    // rows keep their triangles).
    static QString arrow(PriceDirection direction);

    // The cells of a product (none: empty cells).
    static Cells cellsFor(const RivoPrice *price, bool fourDecimals);

    // Shows the prices of a snapshot (symbol to visible price); whether any cell changed.
    bool apply(const QHash<QString, RivoPrice> &prices);

    QString title() const { return m_title; }
    bool fourDecimals() const { return m_fourDecimals; }
    int count() const { return int(m_rows.size()); }
    const QList<Row> &rows() const { return m_rows; }
    const Cells &cells(int row) const { return m_cells.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QString m_title;
    QList<Row> m_rows;
    bool m_fourDecimals;
    QList<Cells> m_cells;
};
