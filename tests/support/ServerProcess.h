/*
 * Starts a server program as a child, learns its API address from the first line it prints, and
 * exchanges single HTTP requests with it. `base` holds an address only after start() has returned
 * true; URLs built on it go to httpCall(), which runs a local event loop until the reply finishes
 * or 30 seconds pass. The child ends with its owner, through stop().
 */
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <nlohmann/json.hpp>

// The real rivo-server binary run as a child process on a free loopback port, and a small
// synchronous HTTP client for talking to it.
class ServerProcess
{
public:
    ~ServerProcess() { stop(); }

    // Starts the server with `arguments` (besides --port 0) and waits for its first line.
    bool start(const QStringList &arguments, const QProcessEnvironment &env)
    {
        m_process.setProcessEnvironment(env);
        m_process.setProgram(QStringLiteral(RIVO_SERVER_BINARY));
        // Port 0 lets the system pick a free port, which the first output line then reports.
        m_process.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0")} +
                               arguments);
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return false;
        QElapsedTimer timer;
        timer.start();
        // A line without its newline does not count yet, so the wait goes on in slices of 200 ms,
        // for about 20 seconds at most.
        while (!m_process.canReadLine() && timer.elapsed() < 20000)
            m_process.waitForReadyRead(200);
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        static const QRegularExpression pattern(
            QStringLiteral("^rivo-server listening on (http://127\\.0\\.0\\.1:(\\d+)/api)$"));
        const auto match = pattern.match(line);
        // After this failure the child may still be running; stop() or the destructor ends it.
        if (!match.hasMatch())
            return false;
        base = match.captured(1);
        return true;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        // A request to end comes first, then a kill after ten seconds; the last wait collects the
        // killed process.
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

    QByteArray standardError() { return m_process.readAllStandardError(); }
    qint64 processId() const { return m_process.processId(); }

    QString base; // http://127.0.0.1:PORT/api

private:
    QProcess m_process;
};

// One HTTP exchange, waited for.
struct HttpResult {
    // Stays 0 when no HTTP status arrived.
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QByteArray contentType;
    nlohmann::ordered_json json; // null when the body is not JSON

    QString message() const
    {
        // Indexing a const JSON object by a missing key is undefined, so contains() has to come
        // first.
        return json.is_object() && json.contains("message") && json["message"].is_string()
                   ? QString::fromStdString(json["message"].get<std::string>())
                   : QString();
    }
};

inline HttpResult httpCall(QNetworkAccessManager &nam, const QByteArray &method, const QUrl &url,
                           const QByteArray &body = {},
                           const QList<QPair<QByteArray, QByteArray>> &headers = {})
{
    QNetworkRequest request(url);
    for (const auto &h : headers)
        request.setRawHeader(h.first, h.second);
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    QNetworkReply *reply = nam.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    HttpResult result;
    result.error = reply->error();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    // The last argument turns exceptions off: an HTML page yields a discarded value, which becomes
    // null below.
    result.json = nlohmann::ordered_json::parse(
        result.body.constData(), result.body.constData() + result.body.size(), nullptr, false);
    if (result.json.is_discarded())
        result.json = nullptr;
    reply->deleteLater();
    return result;
}
