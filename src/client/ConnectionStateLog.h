#pragma once

#include "model/Instant.h"

#include <QString>

#include <functional>
#include <optional>

// Writes the price server's reachability to the log when it changes, never once per poll: one
// line when polls start failing ("server unreachable since 14:02:07", Istanbul time) and one
// when prices come back ("prices back after 3 min 12 s"). A board whose server is away for a
// day writes two lines, not one a second. Each line is one line, so that journald keeps it
// whole.
//
// Polls overlap: a failure of a poll that started before the last success was seen is old news
// and changes nothing.
class ConnectionStateLog
{
public:
    // Where the lines go; by default qInfo() (standard error).
    using Sink = std::function<void(const QString &line)>;

    explicit ConnectionStateLog(Sink sink = {});

    // A poll that started at `startedAt` ended without prices (both attempts failed).
    void pollFailed(const Instant &startedAt);
    // A poll ended with prices at `at`.
    void pollSucceeded(const Instant &at);

    bool unreachable() const { return m_downSince.has_value(); }

    // "45 s", "3 min 12 s", "2 h 5 min", "1 d 3 h": the two largest units, the smaller one left
    // out when it is zero.
    static QString readableDuration(qint64 seconds);

private:
    Sink m_sink;
    std::optional<Instant> m_downSince;
    std::optional<Instant> m_lastSuccess;
};
