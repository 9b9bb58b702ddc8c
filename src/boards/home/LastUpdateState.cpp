/*
 * Composes the Turkish "last update" line from time, source and lateness, and signals a change
 * only when one of these inputs differs.
 */
#include "boards/home/LastUpdateState.h"

#include "model/AppTimezone.h"

QString LastUpdateState::suffixFor(const Freshness &freshness)
{
    // Tested before late() so that the stronger warning wins; an age of 95 gives "95s gecikme".
    // veryLate() must imply that an age is present, because it is dereferenced here.
    if (freshness.veryLate())
        return QStringLiteral(" • ⚠ %1s gecikme").arg(*freshness.refreshAgeSeconds);
    if (freshness.late())
        return QStringLiteral(" • gecikmeli");
    return {};
}

QString LastUpdateState::textFor(qint64 updatedAtMs, const QString &sourceLabel,
                                 const Freshness &freshness)
{
    return QStringLiteral("Son güncelleme: ") +
           AppTimezone::formatDateTime(Instant::fromUtcMillis(updatedAtMs)) +
           QStringLiteral(" • ") + sourceLabel + suffixFor(freshness);
}

void LastUpdateState::set(qint64 updatedAtMs, const QString &sourceLabel,
                          const Freshness &freshness)
{
    if (updatedAtMs == m_updatedAtMs && sourceLabel == m_sourceLabel && freshness == m_freshness)
        return;
    m_updatedAtMs = updatedAtMs;
    m_sourceLabel = sourceLabel;
    m_freshness = freshness;
    emit changed();
}

QString LastUpdateState::icon() const
{
    return isLate() ? QStringLiteral("warning_amber") : QStringLiteral("schedule");
}
