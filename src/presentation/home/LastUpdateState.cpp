/*
 * Builds the freshness line's text, colours and icon from the snapshot time, the feed label and
 * the two lateness inputs. The static functions work on plain values and text() passes them the
 * members. Suffix, colour and icon all take their lateness from ConnectionBannerState, so they
 * follow one rule, and nothing is cached between reads.
 */
#include "presentation/home/LastUpdateState.h"

#include "core/utils/AppTimezone.h"
#include "presentation/home/ConnectionBannerState.h"
#include "presentation/theme/AppTheme.h"

namespace
{
ConnectionBannerState::Inputs freshness(bool isStale, std::optional<qint64> age)
{
    ConnectionBannerState::Inputs in;
    in.isStale = isStale;
    in.refreshAgeSeconds = age;
    return in;
}
} // namespace

QString LastUpdateState::suffixFor(bool isStale, std::optional<qint64> refreshAgeSeconds)
{
    const auto in = freshness(isStale, refreshAgeSeconds);
    // Tested before late(), whose branch would hide the age if both hold. Dereferencing the age
    // needs veryLate() to be true only when one is set; 95 then gives "95s gecikme".
    if (ConnectionBannerState::veryLate(in))
        return QStringLiteral(" • ⚠ %1s gecikme").arg(*refreshAgeSeconds);
    if (ConnectionBannerState::late(in))
        return QStringLiteral(" • gecikmeli");
    return {};
}

QString LastUpdateState::textFor(qint64 updatedAtMs, const QString &sourceLabel, bool isStale,
                                 std::optional<qint64> refreshAgeSeconds)
{
    return QStringLiteral("Son güncelleme: ") +
           AppTimezone::formatDateTime(Instant::fromUtcMillis(updatedAtMs)) +
           QStringLiteral(" • ") + sourceLabel + suffixFor(isStale, refreshAgeSeconds);
}

QString LastUpdateState::text() const
{
    // Present-day epoch milliseconds are far below 2^53, so the double holds them exactly and the
    // cast loses nothing but a fraction.
    return textFor(qint64(m_updatedAtMs), m_sourceLabel, m_isStale,
                   ConnectionBannerState::optionalInt(m_refreshAgeSeconds));
}

bool LastUpdateState::isLate() const
{
    return ConnectionBannerState::late(
        freshness(m_isStale, ConnectionBannerState::optionalInt(m_refreshAgeSeconds)));
}

QColor LastUpdateState::textColor() const
{
    return QColor::fromRgba(isLate() ? AppTheme::downRgb : AppTheme::mutedRgb);
}

QColor LastUpdateState::iconColor() const
{
    QColor color = textColor();
    color.setAlphaF(isLate() ? 0.9f : 0.8f);
    return color;
}

QString LastUpdateState::icon() const
{
    return isLate() ? QStringLiteral("warning_amber") : QStringLiteral("schedule");
}
