/*
 * Turns the current price snapshot and the chosen tab into what the home screen binds to. A change
 * of either source runs rebuild(), which refills the rows, headline, banner and update line and
 * then emits snapshotChanged(), while status, texts and freshness are computed from the stream on
 * each read. The view size is independent of this path and only decides the difference column and
 * the TV action. Both sources are held by QPointer and may be null, so the getters fall back to
 * loading, the "all" tab or empty values.
 */
#include "boards/home/HomeScreenModel.h"

#include "model/ProductCatalogue.h"
#include "platform/DeviceCapabilities.h"
#include "state/PriceStream.h"
#include "state/SelectedCategory.h"

#include <algorithm>

QList<RivoPrice> HomeScreenModel::filterPrices(const QList<RivoPrice> &prices,
                                               SelectedCategory::Tab tab)
{
    QList<RivoPrice> listed;
    listed.reserve(prices.size());
    const bool all = tab == SelectedCategory::Tab::All;
    for (const RivoPrice &price : prices) {
        if (price.isVisible && SelectedCategory::lists(tab, price.category))
            listed.append(price);
    }
    // The "all" tab mixes categories, so its comparison needs the category too; a single tab
    // compares only symbol and sort order. The sorts are stable, so products that compare equal
    // keep the snapshot's order.
    if (all) {
        std::stable_sort(listed.begin(), listed.end(), [](const RivoPrice &a, const RivoPrice &b) {
            return ProductCatalogue::compareForGroupedList(a.symbol, a.category, a.sortOrder,
                                                           b.symbol, b.category, b.sortOrder) < 0;
        });
    } else {
        std::stable_sort(listed.begin(), listed.end(), [](const RivoPrice &a, const RivoPrice &b) {
            return ProductCatalogue::compareForAppList(a.symbol, a.sortOrder, b.symbol,
                                                       b.sortOrder) < 0;
        });
    }
    return listed;
}

std::optional<RivoPrice> HomeScreenModel::firstVisibleGram(const QList<RivoPrice> &prices)
{
    for (const RivoPrice &price : prices) {
        if (price.symbol == QLatin1StringView("GRAM") && price.isVisible)
            return price;
    }
    return std::nullopt;
}

bool HomeScreenModel::showsGramHero(SelectedCategory::Tab tab)
{
    return tab == SelectedCategory::Tab::All || tab == SelectedCategory::Tab::Gold;
}

bool HomeScreenModel::showsDifferenceColumn(qreal viewWidth)
{
    // The limit is inclusive: a width of 380 shows the column, 379.5 does not.
    return viewWidth >= differenceColumnMinWidth;
}

HomeScreenModel::HomeScreenModel(QObject *parent) : QObject(parent)
{
    // A default QSizeF has width -1, so the rows start without the difference column until a real
    // size arrives.
    m_rows.setShowDifference(showDifferenceColumn());
}

void HomeScreenModel::setParts(ScreenParts *parts)
{
    if (parts == m_parts)
        return;
    // Drops every connection from the old stream to this object; otherwise its later changes would
    // still trigger rebuilds, and setting it again would connect it twice.
    if (m_prices)
        disconnect(m_prices, nullptr, this, nullptr);
    if (m_selection)
        disconnect(m_selection, nullptr, this, nullptr);
    m_parts = parts;
    m_prices = parts ? parts->prices() : nullptr;
    m_selection = parts ? parts->selection() : nullptr;
    if (m_prices) {
        connect(m_prices, &AsyncValueBase::changed, this, &HomeScreenModel::rebuild);
        // The notice is empty outside the loading state, so a change of the stream's state can
        // change it even when its own text does not.
        connect(m_prices, &AsyncValueBase::changed, this, &HomeScreenModel::loadingNoticeChanged);
        connect(m_prices, &PriceStream::loadingNoticeChanged, this,
                &HomeScreenModel::loadingNoticeChanged);
    }
    if (m_selection)
        connect(m_selection, &SelectedCategory::tabChanged, this, &HomeScreenModel::rebuild);
    emit partsChanged();
    emit loadingNoticeChanged();
    // Comes last because it reads the new sources; it also announces status and tab, which may
    // differ with the new parts.
    rebuild();
}

void HomeScreenModel::setViewSize(QSizeF size)
{
    if (size == m_viewSize)
        return;
    m_viewSize = size;
    // Updated before the signal, so that handlers find the rows and showDifferenceColumn in
    // agreement.
    m_rows.setShowDifference(showDifferenceColumn());
    emit viewSizeChanged();
}

void HomeScreenModel::selectTab(SelectedCategory::Tab tab)
{
    // Nothing is rebuilt here: the selection's tabChanged signal leads to rebuild().
    if (m_selection)
        m_selection->setTab(tab);
}

// Every new snapshot sets the stream's value and emits changed(), so one connection covers both
// the snapshots and the state changes.
void HomeScreenModel::rebuild()
{
    // Looks only at the value, not at the error: if the stream holds both, the rows stay filled
    // while status() reports Error.
    const bool hasSnapshot = m_prices && m_prices->value().has_value();
    if (hasSnapshot) {
        const QList<RivoPrice> &all = m_prices->value()->prices;
        m_rows.apply(filterPrices(all, tab()));
        m_gramHeadline.apply(showsGramHero(tab()) ? firstVisibleGram(all) : std::nullopt);
    } else {
        m_rows.apply({});
        m_gramHeadline.apply(std::nullopt);
    }
    const Freshness now = freshness();
    m_banner.setFreshness(now);
    // Without a snapshot the update line keeps the last values it was given, whereas rows and
    // headline are cleared.
    if (hasSnapshot) {
        const PricesResponse &snapshot = *m_prices->value();
        m_lastUpdate.set(snapshot.updatedAt.msecSinceEpoch(), snapshot.displaySourceLabel(), now);
    }
    // Emitted after all parts are refilled, since isEmpty reads the row count when bindings
    // re-evaluate.
    emit snapshotChanged();
}

AsyncValueBase::Status HomeScreenModel::status() const
{
    if (!m_prices)
        return AsyncValueBase::Status::Loading;
    // The error is tested before the value, so a failure wins over a snapshot that is still held.
    if (m_prices->hasError())
        return AsyncValueBase::Status::Error;
    return m_prices->value().has_value() ? AsyncValueBase::Status::Data
                                         : AsyncValueBase::Status::Loading;
}

QString HomeScreenModel::loadingNotice() const
{
    // status() is also Loading when there is no stream, hence the extra null check.
    return status() == AsyncValueBase::Status::Loading && m_prices ? m_prices->loadingNotice()
                                                                   : QString();
}

QString HomeScreenModel::errorText() const
{
    const QString message = m_prices ? m_prices->errorMessage() : QString();
    return message.isEmpty() ? QStringLiteral("Fiyatlar alınamadı. Tekrar deneniyor...") : message;
}

SelectedCategory::Tab HomeScreenModel::tab() const
{
    return m_selection ? m_selection->tab() : SelectedCategory::Tab::All;
}

QVariantList HomeScreenModel::categoryTabs()
{
    using Tab = SelectedCategory::Tab;
    static const std::pair<Tab, const char *> tabs[] = {{Tab::All, "Tümü"},
                                                        {Tab::Gold, "Altın"},
                                                        {Tab::Coins, "Sarrafiye"},
                                                        {Tab::Currencies, "Döviz"},
                                                        {Tab::Metals, "Maden"}};
    QVariantList list;
    for (const auto &[tab, label] : tabs) {
        list.append(QVariantMap{{QStringLiteral("category"), int(tab)},
                                {QStringLiteral("label"), QString::fromUtf8(label)}});
    }
    return list;
}

bool HomeScreenModel::isStale() const
{
    return m_prices && m_prices->value() && m_prices->value()->isStale;
}

Freshness HomeScreenModel::freshness() const
{
    // An error hides the age and count of any snapshot still held, so the banner and update line
    // treat the connection as failed.
    if (status() == AsyncValueBase::Status::Error)
        return Freshness{.isStale = true,
                         .hasFailure = true,
                         .refreshAgeSeconds = std::nullopt,
                         .priceCount = std::nullopt};
    if (!m_prices || !m_prices->value())
        return {};
    const PricesResponse &snapshot = *m_prices->value();
    return Freshness{.isStale = snapshot.isStale,
                     .hasFailure = snapshot.repeatsLastGood,
                     .refreshAgeSeconds = snapshot.refreshAgeSeconds,
                     .priceCount = snapshot.priceCount};
}

bool HomeScreenModel::showTvAction() const
{
    return DeviceCapabilities::supportsTvMode(m_viewSize);
}

QVariantList HomeScreenModel::columnShares() const
{
    // Shares are relative: three columns total 84, so the name gets 34/84, about 40%; the fourth
    // brings the total to 100 and the name to 34%.
    QVariantList shares{34, 24, 26};
    if (showDifferenceColumn())
        shares.append(16);
    return shares;
}
