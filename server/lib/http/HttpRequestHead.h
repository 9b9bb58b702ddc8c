#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

// The head of one HTTP/1.x request (request line and header fields), read strictly from the
// start of a buffer. Only a complete head is read: the caller first waits for its blank line.
struct HttpRequestHead {
    QByteArray method;
    QByteArray target;    // as sent: "/api/prices.php?x=1"
    int minorVersion = 1; // HTTP/1.0 or HTTP/1.1
    QList<QPair<QByteArray, QByteArray>> headers;
    qint64 contentLength = 0;
    bool keepAlive = true;       // the connection stays open after the reply
    bool expectContinue = false; // the client waits for "100 Continue" before the body

    // What reading a head gave: `status` is 0 while the head is incomplete, 200 for a head read
    // into `head` (`consumed` bytes), else the status of the refusal with its Turkish message.
    struct Outcome {
        int status = 0;
        QString message;
        qsizetype consumed = 0;
    };

    // Reads the head at the start of `data`, which holds at most `maxHeadBytes` bytes that
    // matter: a head that does not end within them is refused (431, or 414 for a request line
    // that alone is too long). Empty lines before the request line are skipped.
    static Outcome read(QByteArrayView data, qsizetype maxHeadBytes, HttpRequestHead *head);

    // Where the blank line that ends a head finishes in `data` (the offset after it), looking
    // only from `from` on; -1 when there is none yet. Lines may end in CRLF or LF alone.
    static qsizetype findEnd(QByteArrayView data, qsizetype from);

    static constexpr int maxHeaderFields = 100;
};
