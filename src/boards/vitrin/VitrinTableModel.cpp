/*
 * Serves a fixed list of products with changing price texts to a view. apply() turns each snapshot
 * into cells through cellsFor(), stores those that differ and names the changed roles; data()
 * answers from the stored cells. m_rows and m_cells share one index, so their sizes must stay
 * equal.
 */
#include "boards/vitrin/VitrinTableModel.h"

#include "boards/prices/PriceSentence.h"
#include "model/PriceFormatter.h"

// m_cells takes its size from m_rows, which is declared earlier and so already filled; the rows
// parameter has been moved from by then.
VitrinTableModel::VitrinTableModel(QString title, QList<Row> rows, bool fourDecimals,
                                   QObject *parent)
    : QAbstractListModel(parent), m_title(std::move(title)), m_rows(std::move(rows)),
      m_fourDecimals(fourDecimals), m_cells(m_rows.size(), cellsFor(nullptr, fourDecimals))
{
}

QString VitrinTableModel::arrow(PriceDirection direction)
{
    switch (direction) {
    case PriceDirection::up:
        return QStringLiteral("arrow_upward");
    case PriceDirection::down:
        return QStringLiteral("arrow_downward");
    case PriceDirection::flat:
        break;
    }
    return {};
}

VitrinTableModel::Cells VitrinTableModel::cellsFor(const RivoPrice *price, bool fourDecimals)
{
    if (!price)
        return {QString(), QString(), QString(), PriceDirection::flat};
    const auto text = [fourDecimals](double value) {
        return fourDecimals ? PriceFormatter::formatFx(value) : PriceFormatter::format(value);
    };
    return {text(price->buy), text(price->sell), arrow(price->direction), price->direction};
}

bool VitrinTableModel::apply(const QHash<QString, RivoPrice> &prices)
{
    bool changed = false;
    for (int i = 0; i < m_rows.size(); ++i) {
        // A symbol missing from the snapshot blanks its row instead of leaving the last price
        // standing.
        const auto found = prices.constFind(m_rows.at(i).symbol);
        Cells next = cellsFor(found == prices.constEnd() ? nullptr : &*found, m_fourDecimals);
        // Compares what is shown, not the raw numbers: a price change that formats to the same
        // text, with the same direction, emits nothing.
        if (next == m_cells.at(i))
            continue;
        QList<int> roles;
        if (next.buyText != m_cells.at(i).buyText)
            roles << BuyTextRole;
        if (next.sellText != m_cells.at(i).sellText)
            roles << SellTextRole;
        if (next.direction != m_cells.at(i).direction)
            roles << DirectionRole;
        if (next.arrow != m_cells.at(i).arrow)
            roles << ArrowRole;
        // The sentence is built from the label, both texts and the direction. If only the selling
        // text changes, the roles are SellTextRole and AccessibleTextRole.
        if (next.buyText != m_cells.at(i).buyText || next.sellText != m_cells.at(i).sellText ||
            next.direction != m_cells.at(i).direction)
            roles << AccessibleTextRole;
        // Stored after the comparisons, which need the old cells, and before the signal, because
        // views read data() back while handling it.
        m_cells[i] = std::move(next);
        changed = true;
        emit dataChanged(index(i), index(i), roles);
    }
    return changed;
}

int VitrinTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant VitrinTableModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid indexes, those of another model and rows out of range, so the at() calls
    // below stay within the lists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Cells &cells = m_cells.at(index.row());
    switch (role) {
    case LabelRole:
        return m_rows.at(index.row()).label;
    case BuyTextRole:
        return cells.buyText;
    case SellTextRole:
        return cells.sellText;
    case DirectionRole:
        return int(PriceMove::of(cells.direction));
    case ArrowRole:
        return cells.arrow;
    case EvenRole:
        return index.row() % 2 == 0;
    case AccessibleTextRole:
        return PriceSentence::of(m_rows.at(index.row()).label, cells.buyText, cells.sellText,
                                 cells.direction);
    default:
        return {};
    }
}

QHash<int, QByteArray> VitrinTableModel::roleNames() const
{
    return {{LabelRole, "label"},
            {BuyTextRole, "buyText"},
            {SellTextRole, "sellText"},
            {DirectionRole, "direction"},
            {ArrowRole, "arrow"},
            {EvenRole, "even"},
            {AccessibleTextRole, "accessibleText"}};
}
