#pragma once

#include "client/HttpClient.h"
#include "client/ServerAddress.h"
#include "model/BoardStatus.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

// Tells the store server how this board is (board_status.php): every `interval`, and at once
// when its state changes (anything but the age of the prices). The status is read when it goes
// out, never queued: while one send is in flight a due one is skipped, a failed send waits for
// the next beat, and sends stay `minGap` apart (the server takes one per 5 s) by moving a change
// to the end of the gap. The gap is counted from the last send's reply: the server counts from
// the send's arrival, which a slow send (a busy start-up) puts late, but never after the reply.
// It has its own requests on the shared HTTP client, small and bounded in time and size, so it
// never holds up the price polls, which have connections of their own.
class BoardStatusSender : public QObject
{
    Q_OBJECT
public:
    // What the sender waits beyond the server's gap, so that timer slack never puts a send a
    // moment inside it.
    static constexpr std::chrono::milliseconds gapMargin{500};

    struct Options {
        QString baseUrl; // e.g. "https://host/api"
        QString appKey;
        std::chrono::milliseconds interval{30000};
        std::chrono::milliseconds minGap{BoardStatus::minReportGap + gapMargin};
        std::chrono::milliseconds timeout{10000};
    };
    using Reader = std::function<BoardStatus()>;

    BoardStatusSender(Options options, HttpClient &http, Reader read, QObject *parent = nullptr);
    // Ends the send in flight.
    ~BoardStatusSender() override;

    // Sends now, then every interval.
    void start();
    bool isStarted() const { return m_beat.isActive(); }
    // The state may have changed: sends when it did.
    void stateChanged();

    qint64 sent() const { return m_sent; }
    qint64 failed() const { return m_failed; }

    static constexpr qint64 maxReplyBytes = 16 * 1024;

signals:
    // One send ended; `ok` when the server took the status.
    void finished(bool ok);

private:
    void sendNow();
    QCoro::Task<> send(BoardStatus status);
    static bool sameState(const BoardStatus &a, const BoardStatus &b);

    Options m_options;
    ServerAddress m_server;
    HttpClient &m_http;
    Reader m_read;
    QTimer m_beat;
    QTimer m_gap;
    QElapsedTimer m_lastReply; // or the last send's failure
    std::optional<BoardStatus> m_lastSent;
    bool m_inFlight = false;
    qint64 m_sent = 0;
    qint64 m_failed = 0;
};
