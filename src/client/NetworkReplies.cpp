#include "client/NetworkReplies.h"

#include <QNetworkRequest>

namespace NetworkReplies
{

Limits::Limits(QNetworkReply *reply, std::optional<std::chrono::milliseconds> timeout,
               qint64 maxBytes)
    : m_maxBytes(maxBytes)
{
    if (timeout) {
        // A child of the reply: it must stay valid while its own signal is delivered, even
        // when the abort ends the coroutine and with it this object.
        auto *timer = new QTimer(reply);
        timer->setSingleShot(true);
        // A coarse timer may fire up to 5 % early, and a time limit must never end a request
        // before its time.
        timer->setTimerType(Qt::PreciseTimer);
        m_connections.push_back(QObject::connect(
            timer, &QTimer::timeout, reply, [this, reply] { breach(reply, Breach::timeLimit); }));
        timer->start(*timeout);
        m_timer = timer;
    }
    m_connections.push_back(
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this, reply, maxBytes] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > maxBytes)
                breach(reply, Breach::size);
        }));
    m_connections.push_back(QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                                             [this, reply, maxBytes](qint64 received, qint64) {
                                                 if (received > maxBytes)
                                                     breach(reply, Breach::size);
                                             }));
}

Limits::~Limits()
{
    for (const auto &connection : m_connections)
        QObject::disconnect(connection);
    if (m_timer)
        m_timer->stop();
}

void Limits::throwIfBreached(const QString &url) const
{
    switch (m_breach) {
    case Breach::timeLimit:
        throw TimeoutFailure(url);
    case Breach::size:
        throw ReplyTooLargeFailure(url, m_maxBytes);
    case Breach::none:
        break;
    }
}

void Limits::breach(QNetworkReply *reply, Breach why)
{
    if (m_breach != Breach::none)
        return;
    m_breach = why;
    // May end the waiting coroutine, and this object with it: nothing after this line.
    reply->abort();
}

} // namespace NetworkReplies
