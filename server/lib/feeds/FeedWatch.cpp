/*
 * Turns quote times into a stale or healthy state, with quoteTime() ending a silence, check()
 * starting one and both reporting just the change.
 */
#include "feeds/FeedWatch.h"
#include "feeds/FeedLog.h"

FeedWatch::FeedWatch(qint64 startedMs, qint64 silenceMs, QObject *parent, QString name)
    : QObject(parent), m_lastGoodMs(startedMs), m_silenceMs(silenceMs), m_name(std::move(name))
{
}

void FeedWatch::quoteTime(qint64 timeMs, qint64 nowMs)
{
    if (timeMs <= m_quoteTimeMs)
        return;
    // Too old to count, and not remembered either: at 100000 with a 60000 ms limit, a quote of
    // 40000 is refused.
    if (nowMs - timeMs >= m_silenceMs) {
        check(nowMs);
        return;
    }
    const qint64 silentMs = nowMs - m_lastGoodMs;
    m_lastGoodMs = nowMs;
    m_quoteTimeMs = std::max(m_quoteTimeMs, timeMs);
    if (!m_stale)
        return;
    m_stale = false;
    qCWarning(lcFeed).noquote() << QStringLiteral("feed_ok: %1 gives good quotes again after %2 s")
                                       .arg(m_name)
                                       .arg(silentMs / 1000);
    emit transition(okEvent);
}

void FeedWatch::check(qint64 nowMs)
{
    // The longer silence counts: a quote of 60000 first seen at 100000 turns stale at 120000,
    // after 20000 ms on the caller's clock.
    qint64 silentMs = nowMs - m_lastGoodMs;
    if (m_quoteTimeMs > 0)
        silentMs = std::max(silentMs, nowMs - m_quoteTimeMs);
    if (m_stale || silentMs < m_silenceMs)
        return;
    m_stale = true;
    qCWarning(lcFeed).noquote() << QStringLiteral("feed_stale: %1 has given no good quote for %2 s")
                                       .arg(m_name)
                                       .arg(silentMs / 1000);
    emit transition(staleEvent);
}
