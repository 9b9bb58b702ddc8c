/*
 * Keeps the rows in step with each new list of prices and tells the view what changed. apply()
 * matches old and new rows by unique key, then removes, inserts, moves and updates until the order
 * agrees, and fixParity() corrects the stripes. update() tints a row whose price moved;
 * scheduleExpiry() arms one shared timer for the earliest deadline, and its time-out runs
 * expireFlashes(), which arms it again.
 */
#include "presentation/home/PriceListModel.h"

#include "model/PriceDisplay.h"
#include "presentation/home/MobilePriceRow.h"
#include "presentation/home/PriceSentence.h"
#include "presentation/theme/AppTheme.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>

#include <limits>

namespace
{
// Symbols are unique in a healthy snapshot; a repeated one gets its occurrence number so that
// every row still has a key of its own.
QStringList keysOf(const QList<RivoPrice> &prices)
{
    QStringList keys;
    keys.reserve(prices.size());
    QHash<QString, int> seen;
    for (const RivoPrice &price : prices) {
        // operator[] starts a new symbol at 0, so the first occurrence keeps its plain symbol and
        // the second gets U+0001 and "1". The control character keeps such a key from equalling an
        // ordinary symbol that ends in a digit.
        const int n = seen[price.symbol]++;
        keys.append(n == 0 ? price.symbol : price.symbol + QChar(0x1) + QString::number(n));
    }
    return keys;
}
} // namespace

PriceListModel::PriceListModel(QObject *parent) : QAbstractListModel(parent)
{
    // One shot at a time: scheduleExpiry() sets a fresh interval for whichever deadline comes
    // next.
    m_flashTimer.setSingleShot(true);
    m_flashTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_flashTimer, &QTimer::timeout, this, &PriceListModel::expireFlashes);
    // Milliseconds from an elapsed timer started on the first call, not the time of day. Being
    // static, it is shared by all models that use this clock.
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
    // Rejects indexes that are invalid, out of range or from another model, so the at() below
    // stays within the rows.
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
    case SellColorRole:
        return row.sellColor;
    case GlyphRole:
        return row.glyph;
    case ShowDifferenceRole:
        return m_showDifference;
    case FarkTextRole:
        return row.farkText;
    case FarkIsDashRole:
        return row.farkIsDash;
    case FarkColorRole:
        return row.farkColor;
    case EvenRole:
        return row.even;
    case FlashTintRole:
        return row.tint;
    case BackgroundRole:
        return MobilePriceRow::background(row.even, row.tint);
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
            {SellColorRole, "sellColor"},
            {GlyphRole, "glyph"},
            {FarkTextRole, "farkText"},
            {FarkIsDashRole, "farkIsDash"},
            {FarkColorRole, "farkColor"},
            {EvenRole, "even"},
            {FlashTintRole, "flashTint"},
            {BackgroundRole, "background"},
            {ShowDifferenceRole, "showDifference"},
            {AccessibleTextRole, "accessibleText"}};
}

// Fills only what follows from the price; the stripe and the flash state are left to the caller.
PriceListModel::Row PriceListModel::makeRow(const QString &key, const RivoPrice &price) const
{
    Row row;
    row.key = key;
    row.price = price;
    row.buyText = PriceDisplay::formatListPrice(price, price.buy);
    row.sellText = PriceDisplay::formatListPrice(price, price.sell);
    row.sellColor =
        MobilePriceRow::directionColor(price.direction, QColor::fromRgba(AppTheme::textRgb));
    row.glyph = MobilePriceRow::glyph(price.direction);
    const auto fark =
        MobilePriceRow::farkCell(price.priceChange, price.direction, PriceDisplay::isForex(price));
    row.farkText = fark.text;
    row.farkIsDash = fark.isDash;
    row.farkColor = fark.color;
    return row;
}

QList<int> PriceListModel::update(int i, const RivoPrice &price)
{
    Row &row = m_rows[i];
    // Compares the raw prices, so a move too small to alter the formatted text still flashes. It
    // must be read before the row is overwritten below.
    const bool moved = row.price.buy != price.buy || row.price.sell != price.sell;
    Row next = makeRow(row.key, price);
    // Stripe and running flash belong to the row, not to the price, and would be lost with the
    // replacement.
    next.even = row.even;
    next.tint = row.tint;
    next.flashUntilMs = row.flashUntilMs;

    QList<int> roles;
    if (next.price.symbol != row.price.symbol)
        roles << SymbolRole;
    if (next.price.name != row.price.name)
        roles << NameRole;
    if (next.buyText != row.buyText)
        roles << BuyTextRole;
    if (next.sellText != row.sellText)
        roles << SellTextRole;
    if (next.sellColor != row.sellColor)
        roles << SellColorRole;
    if (next.glyph != row.glyph)
        roles << GlyphRole;
    if (next.farkText != row.farkText)
        roles << FarkTextRole;
    if (next.price.name != row.price.name || next.buyText != row.buyText ||
        next.sellText != row.sellText || next.price.direction != row.price.direction)
        roles << AccessibleTextRole;
    if (next.farkIsDash != row.farkIsDash)
        roles << FarkIsDashRole;
    if (next.farkColor != row.farkColor)
        roles << FarkColorRole;
    if (moved) {
        const QColor tint = MobilePriceRow::flashTint(price.direction);
        // A second move in the same direction during a flash only extends the deadline, as the
        // colour on screen stays the same. The background is computed from the tint, so both roles
        // change together.
        if (tint != next.tint)
            roles << FlashTintRole << BackgroundRole;
        next.tint = tint;
        next.flashUntilMs = m_clock() + MobilePriceRow::flashMs;
    }
    row = std::move(next);
    return roles;
}

void PriceListModel::setShowDifference(bool show)
{
    if (show == m_showDifference)
        return;
    m_showDifference = show;
    // An empty list has no first or last index to report.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {ShowDifferenceRole});
}

void PriceListModel::apply(const QList<RivoPrice> &prices)
{
    const QStringList keys = keysOf(prices);
    const QSet<QString> wanted(keys.cbegin(), keys.cend());

    // Rows that left the list, removed in contiguous blocks from the end.
    for (int i = int(m_rows.size()) - 1; i >= 0;) {
        if (wanted.contains(m_rows.at(i).key)) {
            --i;
            continue;
        }
        int first = i;
        while (first > 0 && !wanted.contains(m_rows.at(first - 1).key))
            --first;
        // Going from the end leaves the positions still to be visited unshifted. If B and C leave
        // A, B, C, D, rows 1 to 2 go in one step and the scan resumes at 0.
        beginRemoveRows({}, first, i);
        m_rows.remove(first, i - first + 1);
        endRemoveRows();
        i = first - 1;
    }

    bool hasFlash = false;
    for (int i = 0; i < keys.size(); ++i) {
        int at = -1;
        // Rows before i are already in their final place, so the search starts at i. From A, B, C
        // to C, A, D: B has been removed, C moves from 1 to 0, A is found at 1 and D is inserted
        // at 2.
        for (int j = i; j < m_rows.size(); ++j) {
            if (m_rows.at(j).key == keys.at(i)) {
                at = j;
                break;
            }
        }
        if (at < 0) {
            beginInsertRows({}, i, i);
            Row row = makeRow(keys.at(i), prices.at(i));
            row.even = i % 2 == 0;
            m_rows.insert(i, std::move(row));
            endInsertRows();
            continue;
        }
        if (at != i) {
            // The row always moves up (at > i), so the destination i means the same to
            // beginMoveRows() and to move().
            beginMoveRows({}, at, at, {}, i);
            m_rows.move(at, i);
            endMoveRows();
        }
        const QList<int> roles = update(i, prices.at(i));
        if (!roles.isEmpty()) {
            const QModelIndex index = this->index(i);
            emit dataChanged(index, index, roles);
        }
        // A tint that is still running counts too, since update() may have extended its deadline
        // without reporting a role.
        hasFlash = hasFlash || roles.contains(FlashTintRole) || m_rows.at(i).tint.alpha() > 0;
    }
    // Has to wait until all rows are placed, because each insertion, removal or move can shift the
    // stripes of others.
    fixParity();
    if (hasFlash)
        scheduleExpiry();
}

void PriceListModel::fixParity()
{
    for (int i = 0; i < m_rows.size(); ++i) {
        const bool even = i % 2 == 0;
        if (m_rows.at(i).even == even)
            continue;
        int last = i;
        // Neighbouring rows with the wrong stripe share one signal. Removing the first of three
        // rows leaves odd, even where even, odd is needed, so rows 0 to 1 flip together.
        while (last + 1 < m_rows.size() && m_rows.at(last + 1).even != ((last + 1) % 2 == 0))
            ++last;
        for (int k = i; k <= last; ++k)
            m_rows[k].even = k % 2 == 0;
        emit dataChanged(index(i), index(last), {EvenRole, BackgroundRole});
        i = last;
    }
}

void PriceListModel::expireFlashes()
{
    const qint64 now = m_clock();
    for (int i = 0; i < m_rows.size(); ++i) {
        Row &row = m_rows[i];
        // A deadline equal to now counts as expired.
        if (row.tint.alpha() == 0 || row.flashUntilMs > now)
            continue;
        row.tint = Qt::transparent;
        emit dataChanged(index(i), index(i), {FlashTintRole, BackgroundRole});
    }
    scheduleExpiry();
}

void PriceListModel::scheduleExpiry()
{
    qint64 next = std::numeric_limits<qint64>::max();
    for (const Row &row : std::as_const(m_rows)) {
        if (row.tint.alpha() > 0)
            next = std::min(next, row.flashUntilMs);
    }
    // The maximum still standing means no row is tinted, so the timer can rest.
    if (next == std::numeric_limits<qint64>::max()) {
        m_flashTimer.stop();
        return;
    }
    // A deadline already past becomes 0, which fires on the next pass of the event loop; a
    // negative interval would not be valid.
    m_flashTimer.start(int(std::max<qint64>(0, next - m_clock())));
}
