/*
 * Boils a price stream down to a status, an error text and two banner flags. The getters read the
 * stream afresh on each call; update() compares their results with the copies kept from its last
 * run and emits a signal only where they differ. The main banner listens to that same signal, so
 * it moves in step with the properties.
 */
#include "boards/vitrin/SnapshotState.h"

#include "state/PriceStream.h"

bool SnapshotState::showsBanner(const PricesResponse &snapshot)
{
    if (snapshot.repeatsLastGood)
        return true; // the server is gone: the board says so whatever the feed's last age was
    // A stale snapshot without a known age counts as old enough: 14 seconds gives no banner, 15 or
    // no age at all gives one.
    return snapshot.isStale &&
           (!snapshot.refreshAgeSeconds || *snapshot.refreshAgeSeconds >= bannerAgeSeconds);
}

SnapshotState::SnapshotState(QObject *parent)
    : QObject(parent), m_banner(new ConnectionBannerState(this)),
      m_errorBanner(new ConnectionBannerState(this))
{
    // The board shows its banner only when the banner rule says so; it then tells stale prices,
    // or a lost connection in red.
    m_errorBanner->setFreshness(Freshness{true, true, std::nullopt, std::nullopt});
    const auto showFreshness = [this] {
        m_banner->setFreshness(Freshness{true, connectionLost(), std::nullopt, std::nullopt});
    };
    // The connection below reacts to later changes, so the first state is set by hand.
    showFreshness();
    connect(this, &SnapshotState::changed, this, showFreshness);
}

void SnapshotState::setPrices(PriceStream *prices)
{
    if (prices == m_prices)
        return;
    if (m_prices)
        disconnect(m_prices, nullptr, this, nullptr);
    m_prices = prices;
    if (m_prices)
        connect(m_prices, &PriceStream::loadingNoticeChanged, this, &SnapshotState::update);
    update();
}

void SnapshotState::update()
{
    if (const Shown now = shown(); now != m_shown) {
        // Stored before the signal, so a slot that calls update() again finds no difference unless
        // the stream has moved on.
        m_shown = now;
        emit changed();
    }
    if (const QString notice = loadingNotice(); notice != m_loadingNotice) {
        m_loadingNotice = notice;
        emit loadingNoticeChanged();
    }
}

SnapshotState::Shown SnapshotState::shown() const
{
    return {status(), errorText(), showBanner(), connectionLost()};
}

const PricesResponse *SnapshotState::snapshot() const
{
    // Points into the stream's own value, so it must not be kept past a change of the stream.
    return m_prices && m_prices->value() ? &*m_prices->value() : nullptr;
}

AsyncValueBase::Status SnapshotState::status() const
{
    if (!m_prices)
        return AsyncValueBase::Status::Loading;
    // An error outranks a snapshot still held.
    if (m_prices->hasError())
        return AsyncValueBase::Status::Error;
    return m_prices->value() ? AsyncValueBase::Status::Data : AsyncValueBase::Status::Loading;
}

QString SnapshotState::errorText() const
{
    return m_prices ? m_prices->errorMessage() : QString();
}

bool SnapshotState::showBanner() const
{
    return snapshot() && showsBanner(*snapshot());
}

bool SnapshotState::connectionLost() const
{
    return snapshot() && snapshot()->repeatsLastGood;
}

QString SnapshotState::loadingNotice() const
{
    return status() == AsyncValueBase::Status::Loading && m_prices ? m_prices->loadingNotice()
                                                                   : QString();
}
