#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QHttpServerResponder;

// A scripted store server on a random loopback port. Each path answers from its own queue of
// scripted replies (the last one repeats); unscripted paths answer 404. Every request is recorded
// so a test can check what the client sent and when.
class FakeStoreServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers = {
            {"Content-Type", "application/json; charset=utf-8"}};
        std::chrono::milliseconds delay{0};
        bool drop = false;   // close the connection without answering
        bool silent = false; // never answer (the socket stays open)
        bool held = false;   // answered when the test calls releaseHeld()
        // Status and headers, then `body` sent over and over, without end, as fast as the client
        // reads (no Content-Length: the body lasts until the connection closes).
        bool endless = false;
    };
    struct Request {
        QString method;
        QString path;                          // path below the base URL, e.g. "/prices.php"
        QString query;                         // query string without "?"
        QHash<QByteArray, QByteArray> headers; // lower-case names
        QByteArray body;
        qint64 receivedAtMs = 0; // monotonic clock
    };

    explicit FakeStoreServer(QObject *parent = nullptr);

    // The base URL the client should use: http://127.0.0.1:<port>/api
    QString baseUrl() const;
    quint16 port() const { return m_port; }

    // Replaces the script of a path ("/prices.php") with the given replies, played in order;
    // the last one repeats for every later request.
    void script(const QString &path, QList<Reply> replies);
    static Reply json(int status, const QByteArray &body);
    // A successful price envelope around the given data object text.
    static Reply pricesOk(const QByteArray &dataJson);

    QList<Request> requests() const { return m_requests; }
    QList<Request> requestsTo(const QString &path) const;
    void clearRequests() { m_requests.clear(); }
    // Answers the oldest request whose reply is held; false when none waits.
    bool releaseHeld();
    int heldCount() const { return int(m_heldAnswers.size()); }
    // How many replies scripted with a delay were written to a connection still open.
    int delayedDelivered() const { return m_delayedDelivered; }
    // The most requests that were waiting for a delayed answer at one time.
    int mostDelayedAtOnce() const { return m_mostDelayedAtOnce; }

signals:
    void requestReceived(const QString &path);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    quint16 m_port = 0;
    QHash<QString, QList<Reply>> m_scripts;
    QList<Request> m_requests;
    int m_delayedDelivered = 0;
    std::vector<std::shared_ptr<QHttpServerResponder>> m_heldResponders;
    std::deque<std::function<void()>> m_heldAnswers;
    int m_delayed = 0;
    int m_mostDelayedAtOnce = 0;
};

Q_DECLARE_METATYPE(FakeStoreServer::Reply)
