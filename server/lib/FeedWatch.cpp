/*
 * Turns the times of good quotes into two events that fire only on a change of state: m_stale
 * makes each silence reported once, and a recovery reported only after a reported silence.
 */
#include "FeedWatch.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFeedWatch, "rivo.server.feed")

FeedWatch::FeedWatch(qint64 startedMs, qint64 silenceMs, QObject *parent)
    : QObject(parent), m_lastGoodMs(startedMs), m_silenceMs(silenceMs)
{
}

void FeedWatch::goodQuote(qint64 nowMs)
{
    const qint64 silentMs = nowMs - m_lastGoodMs;
    m_lastGoodMs = nowMs;
    if (!m_stale)
        return;
    m_stale = false;
    qCWarning(lcFeedWatch).noquote()
        << QStringLiteral("feed_ok: the feed gives good quotes again after %1 s")
               .arg(silentMs / 1000);
    emit transition(okEvent);
}

void FeedWatch::check(qint64 nowMs)
{
    // With 60000 ms allowed and a last good quote at 5000, 64999 is still fresh and 65000 is
    // stale.
    if (m_stale || nowMs - m_lastGoodMs < m_silenceMs)
        return;
    m_stale = true;
    qCWarning(lcFeedWatch).noquote()
        << QStringLiteral("feed_stale: the feed has given no good quote for %1 s")
               .arg((nowMs - m_lastGoodMs) / 1000);
    emit transition(staleEvent);
}
