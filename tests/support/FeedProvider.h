#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

// A price provider on a loopback port for the HTTP feed's tests: each request gets the reply set
// for its path, written by hand so that a test can make the provider slow, freeze it, redirect,
// fail or send too much. It lives in the test's own thread: a test waits for it with the event
// loop running (QTRY_*, QSignalSpy::wait, QTest::qWaitFor), never with a blocking wait.
class FeedProvider
{
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray location;        // a Location header (redirects)
        int delayMs = 0;            // the reply is sent this late
        bool freeze = false;        // no reply at all; the connection stays open
        bool withoutLength = false; // no Content-Length: the body ends with the connection

        static Reply with(int status, const QByteArray &body)
        {
            Reply reply;
            reply.status = status;
            reply.body = body;
            return reply;
        }
        static Reply redirect(const QByteArray &location)
        {
            Reply reply = with(302, {});
            reply.location = location;
            return reply;
        }
    };

    // A plain HTTP provider, or an HTTPS one with `tls` (its certificate and key).
    explicit FeedProvider(const QSslConfiguration &tls = QSslConfiguration())
    {
        if (tls.localCertificate().isNull()) {
            m_server = std::make_unique<QTcpServer>();
        } else {
            auto server = std::make_unique<QSslServer>();
            server->setSslConfiguration(tls);
            m_server = std::move(server);
            m_scheme = QStringLiteral("https");
        }
        QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable,
                         [this] { accept(); });
    }
    ~FeedProvider() { stop(); }

    // On `port`, or a free one; a stopped provider comes back on its own port with port().
    bool listen(quint16 port = 0) { return m_server->listen(QHostAddress::LocalHost, port); }
    quint16 port() const { return m_port ? m_port : m_server->serverPort(); }
    QString url(const QString &path = QStringLiteral("/prices")) const
    {
        return QStringLiteral("%1://127.0.0.1:%2%3").arg(m_scheme).arg(port()).arg(path);
    }

    // The reply for one path ("/prices"); paths without one get 404.
    void setReply(const QByteArray &path, const Reply &reply) { m_replies.insert(path, reply); }
    void setBody(const QByteArray &path, const QByteArray &body)
    {
        setReply(path, Reply::with(200, body));
    }

    // The heads of the requests received so far.
    const QList<QByteArray> &requests() const { return m_requests; }

    // Closes the port and every open connection: the provider is gone.
    void stop()
    {
        if (m_server->isListening())
            m_port = m_server->serverPort();
        m_server->close();
        for (const QPointer<QTcpSocket> &socket : std::as_const(m_sockets)) {
            if (socket)
                socket->abort();
        }
        m_sockets.clear();
    }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            m_sockets.append(socket);
            auto received = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
                received->append(socket->readAll());
                const qsizetype end = received->indexOf("\r\n\r\n");
                if (end < 0 || received->size() > 65536)
                    return;
                const QByteArray head = received->left(end);
                received->clear();
                m_requests.append(head);
                const QByteArray path = head.split(' ').value(1);
                answer(socket, m_replies.value(path, Reply::with(404, "{}")));
            });
        }
    }

    static void answer(QTcpSocket *socket, const Reply &reply)
    {
        if (reply.freeze)
            return;
        const auto send = [socket = QPointer<QTcpSocket>(socket), reply] {
            if (!socket)
                return;
            QByteArray wire = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\n" +
                              "Content-Type: application/json\r\nConnection: close\r\n";
            if (!reply.withoutLength)
                wire += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
            if (!reply.location.isEmpty())
                wire += "Location: " + reply.location + "\r\n";
            socket->write(wire + "\r\n" + reply.body);
            socket->disconnectFromHost();
        };
        if (reply.delayMs > 0)
            QTimer::singleShot(reply.delayMs, socket, send);
        else
            send();
    }

    std::unique_ptr<QTcpServer> m_server;
    QString m_scheme = QStringLiteral("http");
    quint16 m_port = 0;
    QHash<QByteArray, Reply> m_replies;
    QList<QByteArray> m_requests;
    QList<QPointer<QTcpSocket>> m_sockets;
};
