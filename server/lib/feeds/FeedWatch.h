#pragma once

#include <QObject>
#include <QString>

// Watches an upstream feed's health: when it has given no good quote for `silenceMs` (from its
// start, or from its last good quote), and when it gives one again, it logs one line and emits
// `transition` with the event's name, "feed_stale" or "feed_ok". Time comes from the caller.
// A quote carries its own time: one older than `silenceMs`, or one whose time has not advanced
// for `silenceMs`, is no longer good.
class FeedWatch : public QObject
{
    Q_OBJECT
public:
    explicit FeedWatch(qint64 startedMs, qint64 silenceMs = defaultSilenceMs,
                       QObject *parent = nullptr, QString name = QStringLiteral("the feed"));

    // A poll gave at least one good quote at `nowMs`.
    void goodQuote(qint64 nowMs) { quoteTime(nowMs, nowMs); }
    // The feed's quotes are of `timeMs`, seen at `nowMs`.
    void quoteTime(qint64 timeMs, qint64 nowMs);
    // Called regularly: notices the silence.
    void check(qint64 nowMs);

    bool isStale() const { return m_stale; }

    static constexpr qint64 defaultSilenceMs = 60000;
    static inline const QString staleEvent = QStringLiteral("feed_stale");
    static inline const QString okEvent = QStringLiteral("feed_ok");

signals:
    void transition(const QString &event);

private:
    qint64 m_lastGoodMs;      // on the caller's clock: when the quote time last advanced
    qint64 m_quoteTimeMs = 0; // the newest quote time seen; 0 before the first
    qint64 m_silenceMs;
    QString m_name;
    bool m_stale = false;
};
