#include "http/HttpConnection.h"

#include "http/HttpWire.h"

#include <QSslSocket>
#include <QUrl>

#include <chrono>

#include <sys/socket.h>

namespace
{

// Replies waiting in the socket beyond this stop the reading of further requests until the
// client has taken them.
constexpr qint64 maxPendingOutput = 256 * 1024;

// A plain path such as "/api/prices.php": letters, digits and "/._-" only, no query, no dot
// segment, no "//" at the start. QUrl would read it unchanged, at many times the cost; every
// other target goes through QUrl.
bool isPlainPath(QByteArrayView target)
{
    if (target.size() < 1 || target[0] != '/' || (target.size() > 1 && target[1] == '/') ||
        target.contains("/."))
        return false;
    for (const char c : target) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '.' || c == '_' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

} // namespace

qint64 HttpConnection::monotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

HttpConnection::HttpConnection(QTcpSocket *socket, const HttpLimits &limits, Handler handler,
                               QObject *parent)
    : QObject(parent), m_socket(socket), m_limits(limits), m_handler(std::move(handler))
{
    m_socket->setParent(this);
    // Qt reads no further ahead than this; the rest waits in the kernel (TCP flow control).
    m_socket->setReadBufferSize(m_limits.maxHeadBytes + m_limits.maxBodyBytes);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &HttpConnection::onTimeout);
    connect(m_socket, &QIODevice::readyRead, this, &HttpConnection::onReadyRead);
    connect(m_socket, &QIODevice::bytesWritten, this, &HttpConnection::onBytesWritten);
    connect(m_socket, &QAbstractSocket::disconnected, this, &HttpConnection::finish);
    // The first request (and a TLS handshake) must arrive within the request time.
    enter(State::waiting, m_limits.requestTimeoutMs);
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        QMetaObject::invokeMethod(this, &HttpConnection::finish, Qt::QueuedConnection);
}

void HttpConnection::enter(State state, int timeoutMs)
{
    m_state = state;
    m_since = monotonicMs();
    m_deadline = timeoutMs > 0 ? m_since + timeoutMs : 0;
    // Re-arming a timer on every request costs; it is moved only when it would fire too late,
    // and a timer that fires early is set again for the rest (onTimeout).
    if (m_deadline != 0 && (!m_timer.isActive() || m_timerDue > m_deadline)) {
        m_timer.start(timeoutMs);
        m_timerDue = m_deadline;
    }
}

void HttpConnection::onReadyRead()
{
    switch (m_state) {
    case State::waiting:
        if (m_buffer.isEmpty() && m_socket->bytesAvailable() == 0)
            return;
        // The whole request, head and body, has the request time from its first byte on.
        enter(State::reading, m_limits.requestTimeoutMs);
        m_haveHead = false;
        m_scanned = 0;
        m_head = HttpRequestHead();
        m_body.clear();
        [[fallthrough]];
    case State::reading:
        if (m_haveHead)
            readBody();
        else
            readHead();
        return;
    case State::closing:
        m_socket->skip(m_socket->bytesAvailable());
        return;
    case State::answering:
    case State::draining:
        return; // the next request stays in the socket until this one is answered
    }
}

void HttpConnection::readHead()
{
    const qsizetype room = m_limits.maxHeadBytes - m_buffer.size();
    const qint64 available = m_socket->bytesAvailable();
    if (room > 0 && available > 0)
        m_buffer += m_socket->read(std::min<qint64>(room, available));
    // Blank lines before a request are allowed; they do not count against the head.
    qsizetype blank = 0;
    while (blank < m_buffer.size() && (m_buffer[blank] == '\r' || m_buffer[blank] == '\n'))
        ++blank;
    if (blank > 0) {
        m_buffer.remove(0, blank);
        m_scanned = 0;
        if (m_buffer.isEmpty() && m_socket->bytesAvailable() > 0) {
            readHead();
            return;
        }
    }
    const qsizetype end = HttpRequestHead::findEnd(m_buffer, std::max<qsizetype>(0, m_scanned - 2));
    m_scanned = m_buffer.size();
    if (end < 0 && m_buffer.size() < m_limits.maxHeadBytes)
        return;

    const HttpRequestHead::Outcome outcome =
        HttpRequestHead::read(m_buffer, m_limits.maxHeadBytes, &m_head);
    if (outcome.status != 200) {
        refuse(outcome.status, outcome.message);
        return;
    }
    m_buffer.remove(0, outcome.consumed);
    m_haveHead = true;
    if (m_head.contentLength > m_limits.maxBodyBytes) {
        refuse(413, QStringLiteral("İstek gövdesi çok büyük (en fazla %1 KB)")
                        .arg(m_limits.maxBodyBytes / 1024));
        return;
    }
    if (m_head.expectContinue && m_head.contentLength > m_buffer.size())
        m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    readBody();
}

void HttpConnection::readBody()
{
    qint64 need = m_head.contentLength - m_body.size();
    if (need > 0 && !m_buffer.isEmpty()) {
        const qsizetype take = std::min<qsizetype>(need, m_buffer.size());
        m_body += m_buffer.first(take);
        m_buffer.remove(0, take);
        need -= take;
    }
    if (need > 0 && m_socket->bytesAvailable() > 0)
        m_body += m_socket->read(need);
    if (m_body.size() < m_head.contentLength)
        return;
    dispatch();
}

void HttpConnection::dispatch()
{
    ApiRequest request;
    if (isPlainPath(m_head.target)) {
        request.path = QString::fromLatin1(m_head.target);
        deliver(std::move(request));
        return;
    }
    const QUrl url = QUrl::fromEncoded(m_head.target);
    const bool originForm = m_head.target.startsWith('/');
    const bool absoluteForm =
        url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!url.isValid() || (!originForm && !absoluteForm)) {
        refuse(400, QStringLiteral("Geçersiz istek adresi"));
        return;
    }
    request.path = url.path();
    request.query = QUrlQuery(url);
    deliver(std::move(request));
}

void HttpConnection::deliver(ApiRequest request)
{
    request.method = m_head.method;
    request.headers = m_head.headers;
    request.body = std::move(m_body);
    m_body = QByteArray();
    request.peer = m_socket->peerAddress();
    request.clientAddress = request.peer.toString();
    enter(State::answering, 0);
    m_handler(*this, std::move(request));
}

void HttpConnection::write(const ApiResponse &response, bool keepAlive)
{
    QByteArray wire;
    if (!keepAlive) {
        ApiResponse out = response;
        out.closeConnection = true;
        wire = HttpWire::serialize(out);
    } else if (m_head.minorVersion == 0) {
        // An HTTP/1.0 client keeps the connection only when the reply says so.
        ApiResponse out = response;
        out.headers.append(qMakePair(QByteArray("Connection"), QByteArray("keep-alive")));
        wire = HttpWire::serialize(out);
    } else {
        wire = response.wire.isEmpty() ? HttpWire::serialize(response) : response.wire;
    }
    if (m_head.method == "HEAD")
        wire.truncate(wire.indexOf("\r\n\r\n") + 4);
    m_socket->write(wire);
}

void HttpConnection::respond(const ApiResponse &response)
{
    if (m_state != State::answering)
        return;
    const bool keepAlive = m_head.keepAlive && !response.closeConnection;
    write(response, keepAlive);
    if (!keepAlive) {
        startClosing(m_limits.lingerMs);
        return;
    }
    if (m_socket->bytesToWrite() > maxPendingOutput) {
        enter(State::draining, m_limits.requestTimeoutMs);
        return;
    }
    nextRequest();
}

void HttpConnection::nextRequest()
{
    enter(State::waiting, m_limits.idleTimeoutMs);
    // A request sent right behind the last one is read from the event loop, not from here.
    if (!m_buffer.isEmpty() || m_socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &HttpConnection::onReadyRead, Qt::QueuedConnection);
}

void HttpConnection::refuse(int status, const QString &message)
{
    ApiResponse response = ApiResponse::fail(status, message);
    response.closeConnection = true;
    write(response, false);
    startClosing(m_limits.lingerMs);
}

void HttpConnection::startClosing(int timeoutMs)
{
    enter(State::closing, timeoutMs);
    m_buffer.clear();
    m_body.clear();
    if (m_socket->bytesToWrite() == 0)
        shutdownOutput();
}

void HttpConnection::shutdownOutput()
{
    if (m_outputShut)
        return;
    m_outputShut = true;
    if (qobject_cast<QSslSocket *>(m_socket)) {
        m_socket->disconnectFromHost();
        return;
    }
    // Only our side is closed: what the client still sends is read and dropped until it closes
    // too (or the linger time is over), so that our reply is not lost to a reset.
    ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
    m_socket->skip(m_socket->bytesAvailable());
}

void HttpConnection::onBytesWritten()
{
    if (m_state == State::draining && m_socket->bytesToWrite() <= maxPendingOutput)
        nextRequest();
    else if (m_state == State::closing && m_socket->bytesToWrite() == 0)
        shutdownOutput();
}

void HttpConnection::onTimeout()
{
    if (m_deadline == 0)
        return; // no time limit in this state
    const qint64 now = monotonicMs();
    if (now < m_deadline) {
        m_timer.start(int(m_deadline - now));
        m_timerDue = m_deadline;
        return;
    }
    switch (m_state) {
    case State::waiting:
        startClosing(m_limits.lingerMs);
        return;
    case State::reading:
        refuse(408, QStringLiteral("İstek zamanında tamamlanmadı"));
        return;
    case State::answering:
        return;
    case State::draining:
    case State::closing:
        abort();
        return;
    }
}

void HttpConnection::abort()
{
    m_socket->abort();
    finish();
}

void HttpConnection::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_timer.stop();
    m_state = State::closing;
    emit closed();
    deleteLater();
}
