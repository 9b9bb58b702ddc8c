/*
 * Turns the freshness of the price feed into the banner's text, colours and icon. The static
 * conditions work on a plain Inputs value; the getters build that value from the properties at
 * each read, so text and look come from the same facts. One signal covers all inputs, and an empty
 * message hides the banner.
 */
#include "presentation/home/ConnectionBannerState.h"

#include "presentation/theme/AppTheme.h"

namespace
{
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}
} // namespace

bool ConnectionBannerState::emptyFeed(const Inputs &in)
{
    return in.priceCount && *in.priceCount == 0;
}

bool ConnectionBannerState::late(const Inputs &in)
{
    // An unknown age counts as late. A known one must pass 14: 14 seconds stays quiet, 15 is late.
    return in.isStale && (!in.refreshAgeSeconds || *in.refreshAgeSeconds > 14);
}

bool ConnectionBannerState::veryLate(const Inputs &in)
{
    // Here an unknown age does not count, so it never raises the alarm by itself; 60 is still
    // late, 61 is very late.
    return in.isStale && in.refreshAgeSeconds && *in.refreshAgeSeconds > 60;
}

bool ConnectionBannerState::urgent(const Inputs &in)
{
    return in.hasFailure || emptyFeed(in) || veryLate(in);
}

QString ConnectionBannerState::messageFor(const Inputs &in)
{
    // The order decides which message wins: an empty feed hides a failure, and very late must
    // precede late because an age of 61 meets both.
    if (emptyFeed(in))
        return QStringLiteral("ACİL: Fiyat servisi veri göndermiyor — API boş yanıt");
    if (in.hasFailure)
        return QStringLiteral("Bağlantı hatası — son bilinen fiyatlar gösteriliyor");
    if (veryLate(in))
        return QStringLiteral("ACİL: Fiyatlar %1s'dir güncellenmiyor — cron/API kontrol edin")
            .arg(*in.refreshAgeSeconds);
    if (late(in))
        return QStringLiteral("Fiyat servisi gecikmeli — son bilinen fiyatlar gösteriliyor");
    return {};
}

std::optional<qint64> ConnectionBannerState::optionalInt(const QVariant &value)
{
    // An absent count must stay absent: read as 0 it would announce an empty feed.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

ConnectionBannerState::Inputs ConnectionBannerState::inputs() const
{
    return {m_isStale, m_hasFailure, optionalInt(m_refreshAgeSeconds), optionalInt(m_priceCount)};
}

QColor ConnectionBannerState::tone() const
{
    return QColor::fromRgba(isUrgent() ? AppTheme::downRgb : AppTheme::goldRgb);
}

QColor ConnectionBannerState::fill() const
{
    // The stronger fill goes with the same condition that turns the tone red.
    return withAlpha(tone(), isUrgent() ? 0.18 : 0.10);
}

QColor ConnectionBannerState::border() const
{
    return withAlpha(tone(), 0.45);
}

QColor ConnectionBannerState::textColor() const
{
    return QColor::fromRgba(isUrgent() ? AppTheme::downRgb : AppTheme::textRgb);
}

QString ConnectionBannerState::icon() const
{
    return isUrgent() ? QStringLiteral("error_outline") : QStringLiteral("wifi_off");
}
