/*
 * Turns a snapshot's freshness into the banner's text and icon, and signals only when the
 * freshness differs.
 */
#include "state/ConnectionBannerState.h"

QString ConnectionBannerState::messageFor(const Freshness &in)
{
    if (in.emptyFeed())
        return QStringLiteral("ACİL: Fiyat servisi veri göndermiyor — API boş yanıt");
    if (in.hasFailure)
        return QStringLiteral("Bağlantı hatası — son bilinen fiyatlar gösteriliyor");
    // Must come before late(): a stale age of 61 s meets both tests, 60 s only the later one. It
    // also guarantees that the age read below is set.
    if (in.veryLate())
        return QStringLiteral("ACİL: Fiyatlar %1s'dir güncellenmiyor — cron/API kontrol edin")
            .arg(*in.refreshAgeSeconds);
    if (in.late())
        return QStringLiteral("Fiyat servisi gecikmeli — son bilinen fiyatlar gösteriliyor");
    return {};
}

void ConnectionBannerState::setFreshness(const Freshness &freshness)
{
    if (freshness == m_freshness)
        return;
    m_freshness = freshness;
    emit changed();
}

QString ConnectionBannerState::icon() const
{
    return isUrgent() ? QStringLiteral("error_outline") : QStringLiteral("wifi_off");
}
