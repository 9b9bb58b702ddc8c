#pragma once

#include "http/ApiRequest.h"
#include "http/ApiResponse.h"
#include "http/HttpLimits.h"
#include "http/HttpRequestHead.h"

#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

// One client connection. It reads requests one after another, each within the limits (head
// size, body size by its Content-Length before any of the body is read, the time a request may
// take to arrive), hands each to the handler and writes the reply the handler gives back;
// kept-alive connections are closed after the idle time. Refusals are answered, then the
// connection drains what the client still sends for a short while and closes, so that the
// client reads the refusal instead of a reset. The connection deletes itself once closed.
class HttpConnection : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(HttpConnection &, ApiRequest)>;

    enum class State {
        waiting,   // for the next request (or the first one, or the TLS handshake)
        reading,   // a request has begun to arrive
        answering, // the handler has the request
        draining,  // the reply waits for a slow reader before the next request is read
        closing,   // the last reply is out; the connection closes
    };

    // Takes `socket` over (it becomes a child).
    HttpConnection(QTcpSocket *socket, const HttpLimits &limits, Handler handler,
                   QObject *parent = nullptr);

    State state() const { return m_state; }
    // When the connection entered its state, in milliseconds of a monotonic clock.
    qint64 stateSince() const { return m_since; }
    // Waiting for a request or still receiving one: closing it loses no answer.
    bool isEvictable() const { return m_state == State::waiting || m_state == State::reading; }

    // The reply to the request being answered.
    void respond(const ApiResponse &response);
    // Closes at once, without a reply.
    void abort();

    static qint64 monotonicMs();

signals:
    // Emitted once, when the connection is closed; it deletes itself afterwards.
    void closed();

private:
    void onReadyRead();
    void onBytesWritten();
    void onTimeout();
    void enter(State state, int timeoutMs);
    void readHead();
    void readBody();
    void dispatch();
    // Hands the request (its path and query read from the target) to the handler.
    void deliver(ApiRequest request);
    void refuse(int status, const QString &message);
    void write(const ApiResponse &response, bool keepAlive);
    void nextRequest();
    void startClosing(int timeoutMs);
    void shutdownOutput();
    void finish();

    QTcpSocket *m_socket;
    HttpLimits m_limits;
    Handler m_handler;
    QTimer m_timer;
    State m_state = State::waiting;
    qint64 m_since = 0;
    qint64 m_deadline = 0; // when the state's time is up (monotonic ms); 0: no limit
    qint64 m_timerDue = 0; // when m_timer fires, while it is active
    QByteArray m_buffer;   // read from the socket, not used yet (a head, or what follows it)
    qsizetype m_scanned = 0;
    bool m_haveHead = false;
    HttpRequestHead m_head;
    QByteArray m_body;
    bool m_outputShut = false;
    bool m_finished = false;
};
