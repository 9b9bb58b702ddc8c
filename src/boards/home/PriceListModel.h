#pragma once

#include "boards/home/RowFade.h"
#include "model/RivoPrice.h"
#include "state/PriceMove.h"
#include "state/models/KeyedListModel.h"

#include <QList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The rows of the customer price list, keyed by product symbol. Each snapshot is applied as row
// removals, moves, inserts and dataChanged with exactly the roles that changed, so that the
// delegates of unchanged rows survive. A row whose buy or sell price changed flashes in its
// direction for 450 ms; a further change restarts the 450 ms. The flash lives in the model, so it
// survives moves and delegate recycling; a row that leaves the list drops it. The rows hold
// directions, which the theme colours; the one colour a row carries is its background, the
// theme's colour for its state reached through a fade (RowFade) that the model steps every
// MobilePriceRow::fadeStepMs while one runs.
class PriceListModel : public KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by HomeScreenModel")
public:
    enum Role {
        SymbolRole = Qt::UserRole + 1,
        NameRole,
        BuyTextRole,
        SellTextRole,
        // The last move of the selling price (PriceMove::Direction): the sell price's and the
        // difference cell's colour.
        DirectionRole,
        GlyphRole,
        FarkTextRole,
        FarkIsDashRole,
        EvenRole,
        // The row is flashing, in the direction of the move that started the flash.
        FlashingRole,
        FlashDirectionRole,
        // The row's background as drawn (opaque, the page under it included), mid-fade or not.
        BackgroundRole,
        ShowDifferenceRole,
        // The row read as one sentence by a screen reader (PriceSentence).
        AccessibleTextRole,
    };
    Q_ENUM(Role)

    explicit PriceListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Makes the rows show `prices`, in that order.
    void apply(const QList<RivoPrice> &prices);
    // Whether the rows show the difference column (the screen is wide enough).
    void setShowDifference(bool show);

    const RivoPrice &priceAt(int row) const { return m_rows.at(row).price; }
    QString keyAt(int row) const { return m_rows.at(row).key; }
    bool isFlashing(int row) const { return m_rows.at(row).flashing; }
    PriceMove::Direction flashDirectionAt(int row) const { return m_rows.at(row).flashDirection; }
    QColor backgroundAt(int row) const { return m_rows.at(row).background; }
    bool isFading() const { return m_fadeTimer.isActive(); }

    // Monotonic milliseconds; tests install a clock of their own.
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    // Ends the flashes whose 450 ms are over and plans the next clearing. The model's timer
    // calls it; tests with their own clock call it directly.
    void expireFlashes();
    // Draws the running fades as they stand now and stops the fade timer once none runs. The
    // model's timer calls it; tests with their own clock call it directly.
    void stepFades();

private:
    struct Row {
        QString key;
        RivoPrice price;
        QString buyText;
        QString sellText;
        PriceMove::Direction direction = PriceMove::None;
        QString glyph;
        QString farkText;
        bool farkIsDash = true;
        bool even = true;
        bool flashing = false;
        PriceMove::Direction flashDirection = PriceMove::None;
        qint64 flashUntilMs = 0;
        RowFade fade;
        QColor background;
    };

    Row makeRow(const QString &key, const RivoPrice &price) const;
    // Replaces a row's product; true when its buy or sell price moved (the row flashes).
    bool update(Row &row, const RivoPrice &price);
    void fixParity();
    void scheduleExpiry();
    // Sends the row's background towards the theme's colour for its state.
    void retint(Row &row, qint64 nowMs);

    QList<Row> m_rows;
    bool m_showDifference = false;
    QTimer m_flashTimer;
    QTimer m_fadeTimer;
    std::function<qint64()> m_clock;
};
