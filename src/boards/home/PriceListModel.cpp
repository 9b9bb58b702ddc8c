/*
 * Turns price snapshots into list rows and animates the rows whose price moved. apply() runs the
 * base class's keyed update: a new row is built at rest, a surviving one goes through update(),
 * which starts or keeps its flash, and fixParity() then repairs the striping. Two timers carry on
 * from there, a single-shot one that ends flashes and a repeating one that steps fades. For a row
 * already in the list, a state change only sets the fade's target through retint(); stepFades()
 * computes the colour actually shown.
 */
#include "boards/home/PriceListModel.h"

#include "boards/prices/MobilePriceRow.h"
#include "boards/prices/PriceSentence.h"
#include "controls/theme/AppTheme.h"
#include "model/PriceDisplay.h"

#include <QElapsedTimer>

#include <limits>

PriceListModel::PriceListModel(QObject *parent) : KeyedListModel(parent)
{
    m_flashTimer.setSingleShot(true);
    m_flashTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_flashTimer, &QTimer::timeout, this, &PriceListModel::expireFlashes);
    m_fadeTimer.setInterval(MobilePriceRow::fadeStepMs);
    m_fadeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_fadeTimer, &QTimer::timeout, this, &PriceListModel::stepFades);
    // The timer starts on the first call and is shared by the models that keep this default clock;
    // only differences between readings matter.
    m_clock = [] {
        static QElapsedTimer started = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return started.elapsed();
    };
}

int PriceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PriceListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case SymbolRole:
        return row.price.symbol;
    case NameRole:
        return row.price.name;
    case BuyTextRole:
        return row.buyText;
    case SellTextRole:
        return row.sellText;
    case DirectionRole:
        return int(row.direction);
    case GlyphRole:
        return row.glyph;
    case ShowDifferenceRole:
        return m_showDifference;
    case FarkTextRole:
        return row.farkText;
    case FarkIsDashRole:
        return row.farkIsDash;
    case EvenRole:
        return row.even;
    case FlashingRole:
        return row.flashing;
    case FlashDirectionRole:
        return int(row.flashDirection);
    case BackgroundRole:
        return row.background;
    case AccessibleTextRole:
        return PriceSentence::of(row.price.name, row.buyText, row.sellText, row.price.direction);
    default:
        return {};
    }
}

QHash<int, QByteArray> PriceListModel::roleNames() const
{
    return {{SymbolRole, "symbol"},
            {NameRole, "name"},
            {BuyTextRole, "buyText"},
            {SellTextRole, "sellText"},
            {DirectionRole, "direction"},
            {GlyphRole, "glyph"},
            {FarkTextRole, "farkText"},
            {FarkIsDashRole, "farkIsDash"},
            {EvenRole, "even"},
            {FlashingRole, "flashing"},
            {FlashDirectionRole, "flashDirection"},
            {BackgroundRole, "background"},
            {ShowDifferenceRole, "showDifference"},
            {AccessibleTextRole, "accessibleText"}};
}

PriceListModel::Row PriceListModel::makeRow(const QString &key, const RivoPrice &price) const
{
    Row row;
    row.key = key;
    row.price = price;
    row.buyText = PriceDisplay::formatListPrice(price, price.buy);
    row.sellText = PriceDisplay::formatListPrice(price, price.sell);
    row.direction = PriceMove::of(price.direction);
    row.glyph = MobilePriceRow::glyph(price.direction);
    const auto fark =
        MobilePriceRow::farkCell(price.priceChange, price.direction, PriceDisplay::isForex(price));
    row.farkText = fark.text;
    row.farkIsDash = fark.isDash;
    return row;
}

// Rebuilds the row from the new price, then carries over what the price does not determine:
// parity, flash and fade. A move at 1000 sets the flash end to 1450, and another at 1200 pushes it
// to 1650.
bool PriceListModel::update(Row &row, const RivoPrice &price)
{
    const bool moved = row.price.buy != price.buy || row.price.sell != price.sell;
    Row next = makeRow(row.key, price);
    next.even = row.even;
    next.flashing = row.flashing;
    next.flashDirection = row.flashDirection;
    next.flashUntilMs = row.flashUntilMs;
    if (moved) {
        next.flashing = true;
        next.flashDirection = next.direction;
        next.flashUntilMs = m_clock() + MobilePriceRow::flashMs;
    }
    // makeRow() leaves the fade and background at their defaults, so without these copies the row
    // would lose its drawn colour and any fade in progress.
    next.fade = row.fade;
    next.background = row.background;
    row = std::move(next);
    if (moved)
        retint(row, m_clock());
    return moved;
}

void PriceListModel::setShowDifference(bool show)
{
    if (show == m_showDifference)
        return;
    m_showDifference = show;
    // The flag belongs to the whole model but is read through each row, so the full range is
    // announced; an empty list has no valid first or last index.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {ShowDifferenceRole});
}

void PriceListModel::apply(const QList<RivoPrice> &prices)
{
    QStringList symbols;
    symbols.reserve(prices.size());
    for (const RivoPrice &price : prices)
        symbols.append(price.symbol);
    const QStringList keys = uniqueKeys(symbols);

    bool hasFlash = false;
    applyKeys(
        m_rows, keys, [](const Row &row) { return row.key; },
        [&](int i) {
            Row row = makeRow(keys.at(i), prices.at(i));
            row.even = i % 2 == 0;
            // A new row starts settled on its resting colour, so it appears without a flash or a
            // fade.
            row.fade = RowFade(AppTheme::rowColor(row.even, false, PriceMove::None));
            row.background = AppTheme::overPage(row.fade.target());
            return row;
        },
        [&](Row &row, int i) {
            update(row, prices.at(i));
            // Also true for a flash carried over from an earlier snapshot, not just for a move in
            // this one.
            hasFlash = hasFlash || row.flashing;
        });
    fixParity();
    if (hasFlash)
        scheduleExpiry();
}

// Merges neighbouring rows of wrong parity into one dataChanged. If the first of four rows goes,
// the other three land on 0, 1 and 2 still marked odd, even, odd; all three are wrong, so one
// signal covers 0 to 2. Only EvenRole is sent, because the new colour follows through stepFades().
void PriceListModel::fixParity()
{
    for (int i = 0; i < m_rows.size(); ++i) {
        const bool even = i % 2 == 0;
        if (m_rows.at(i).even == even)
            continue;
        int last = i;
        while (last + 1 < m_rows.size() && m_rows.at(last + 1).even != ((last + 1) % 2 == 0))
            ++last;
        const qint64 now = m_clock();
        for (int k = i; k <= last; ++k) {
            m_rows[k].even = k % 2 == 0;
            retint(m_rows[k], now);
        }
        emit dataChanged(index(i), index(last), {EvenRole});
        i = last;
    }
}

void PriceListModel::expireFlashes()
{
    const qint64 now = m_clock();
    for (int i = 0; i < m_rows.size(); ++i) {
        Row &row = m_rows[i];
        // A flash that ends exactly now counts as over; one extended since the timer was set
        // stays.
        if (!row.flashing || row.flashUntilMs > now)
            continue;
        row.flashing = false;
        retint(row, now);
        emit dataChanged(index(i), index(i), {FlashingRole});
    }
    scheduleExpiry();
}

void PriceListModel::retint(Row &row, qint64 nowMs)
{
    const QColor target = AppTheme::rowColor(row.even, row.flashing, row.flashDirection);
    // Starting an active QTimer restarts its interval, so frequent retints could keep putting off
    // the next step.
    if (row.fade.retarget(target, nowMs) && !m_fadeTimer.isActive())
        m_fadeTimer.start();
}

void PriceListModel::stepFades()
{
    const qint64 now = m_clock();
    bool running = false;
    for (int i = 0; i < m_rows.size(); ++i) {
        Row &row = m_rows[i];
        const QColor shown = AppTheme::overPage(row.fade.at(now));
        // Sampled at the same time as the colour: when no fade runs any more, this pass has
        // already drawn the targets, so the timer can stop without losing the last step.
        running = running || row.fade.runningAt(now);
        if (shown == row.background)
            continue;
        row.background = shown;
        emit dataChanged(index(i), index(i), {BackgroundRole});
    }
    if (!running)
        m_fadeTimer.stop();
}

// One timer serves all rows and is set for the earliest end. With ends at 1450 and 1600 and the
// clock at 1200 it fires in 250 ms, and expireFlashes() then plans the second.
void PriceListModel::scheduleExpiry()
{
    qint64 next = std::numeric_limits<qint64>::max();
    for (const Row &row : std::as_const(m_rows)) {
        if (row.flashing)
            next = std::min(next, row.flashUntilMs);
    }
    if (next == std::numeric_limits<qint64>::max()) {
        m_flashTimer.stop();
        return;
    }
    // An end already past is clamped to 0, so it is handled as soon as the event loop runs.
    m_flashTimer.start(int(std::max<qint64>(0, next - m_clock())));
}
