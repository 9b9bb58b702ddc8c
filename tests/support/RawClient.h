#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QTcpSocket>
#include <QUrl>

// A client that speaks raw bytes, so that it can send what no HTTP library would.
class RawClient
{
public:
    explicit RawClient(const QString &base)
    {
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(QUrl(base).port()));
        m_socket.waitForConnected(5000);
    }

    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

    void send(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        m_socket.waitForBytesWritten(5000);
    }

    // One reply: its status line and fields, and the body of the length they give. Empty when
    // none arrived within the time.
    QByteArray reply(int timeoutMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            const qsizetype end = m_in.indexOf("\r\n\r\n");
            if (end >= 0) {
                const qsizetype size = end + 4 + contentLength(m_in.left(end));
                if (m_in.size() >= size) {
                    const QByteArray out = m_in.left(size);
                    m_in.remove(0, size);
                    return out;
                }
            }
            if (!m_socket.waitForReadyRead(50) && !isConnected() && m_socket.bytesAvailable() == 0)
                break;
            m_in += m_socket.readAll();
        }
        return {};
    }

    // Milliseconds until the server closed the connection; -1 if it stayed open that long.
    qint64 closedWithin(int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            if (m_socket.state() != QAbstractSocket::ConnectedState)
                return timer.elapsed();
            m_socket.waitForReadyRead(50);
            m_in += m_socket.readAll();
        }
        return -1;
    }

    static int status(const QByteArray &reply) { return reply.mid(9, 3).toInt(); }

private:
    static qsizetype contentLength(const QByteArray &head)
    {
        for (const QByteArray &line : head.split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                return line.mid(15).trimmed().toLongLong();
        }
        return 0;
    }

    QTcpSocket m_socket;
    QByteArray m_in;
};
