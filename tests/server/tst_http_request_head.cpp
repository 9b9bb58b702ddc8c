// Reading request heads: what is accepted, and the status each malformed or oversized head gets.
#include "http/HttpRequestHead.h"

#include <QTest>

// Feeds raw bytes straight to HttpRequestHead::read, with no socket, and compares the status, the
// bytes consumed and the parsed fields. The table in read_data drives read(), which runs once per
// row; a separate test takes one longer buffer and looks at findEnd, the method, the target and
// the header list. Status 200 means a complete head, 0 means more bytes are needed, and the other
// values are the HTTP errors to answer with. The tests share no state, so rows can be added or
// reordered freely.
class HttpRequestHeadTest : public QObject
{
    Q_OBJECT

private slots:
    // The last three columns count only for rows with status 200, since read() returns before
    // comparing them otherwise; the other rows just fill them in. A 200 row must end exactly at
    // its blank line, because read() expects the whole input to be consumed.
    void read_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("contentLength");
        QTest::addColumn<bool>("keepAlive");
        QTest::addColumn<bool>("expectContinue");

        // Typed because QTest checks a value's type against its column: a plain 0 would be an int
        // and fail the qint64 column.
        const qint64 none = 0;
        QTest::newRow("get") << QByteArray("GET /api/prices.php?a=1 HTTP/1.1\r\nHost: x\r\n\r\n")
                             << 200 << none << true << false;
        // The three bytes of leading blank lines count as consumed too.
        QTest::newRow("blank lines before, LF endings")
            << QByteArray("\r\n\nGET / HTTP/1.1\nHost: x\n\n") << 200 << none << true << false;
        QTest::newRow("body length") << QByteArray("PUT / HTTP/1.1\r\nContent-Length: 42\r\n\r\n")
                                     << 200 << qint64(42) << true << false;
        // Repeated lengths pass only when they agree, and the field name matches in any case; 5
        // and 6 in "two lengths" below give 400.
        QTest::newRow("same length twice")
            << QByteArray("PUT / HTTP/1.1\r\nContent-Length: 7\r\ncontent-length: 7\r\n\r\n") << 200
            << qint64(7) << true << false;
        // A length too big for qint64 is still well formed: it is clamped to the maximum instead
        // of wrapping or giving 400.
        QTest::newRow("length beyond any limit")
            << QByteArray("PUT / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n")
            << 200 << std::numeric_limits<qint64>::max() << true << false;
        // Connection is a comma-separated list, so close must be found behind another token.
        QTest::newRow("close") << QByteArray("GET / HTTP/1.1\r\nConnection: TE, close\r\n\r\n")
                               << 200 << none << false << false;
        QTest::newRow("1.0 closes")
            << QByteArray("GET / HTTP/1.0\r\n\r\n") << 200 << none << false << false;
        QTest::newRow("1.0 keep-alive")
            << QByteArray("GET / HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n") << 200 << none << true
            << false;
        QTest::newRow("expect continue")
            << QByteArray("PUT / HTTP/1.1\r\nExpect: 100-Continue\r\nContent-Length: 5\r\n\r\n")
            << 200 << qint64(5) << true << true;
        QTest::newRow("expect ignored in 1.0")
            << QByteArray("PUT / HTTP/1.0\r\nExpect: 100-continue\r\n\r\n") << 200 << none << false
            << false;

        // The last field line is finished but the blank line has not come, so this is no error
        // yet.
        QTest::newRow("incomplete")
            << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n") << 0 << none << true << false;
        QTest::newRow("no version") << QByteArray("GET /\r\n\r\n") << 400 << none << true << false;
        QTest::newRow("space in target")
            << QByteArray("GET /a b HTTP/1.1\r\n\r\n") << 400 << none << true << false;
        QTest::newRow("bad method")
            << QByteArray("G(T / HTTP/1.1\r\n\r\n") << 400 << none << true << false;
        QTest::newRow("folded field") << QByteArray("GET / HTTP/1.1\r\nX-A: 1\r\n  2\r\n\r\n")
                                      << 400 << none << true << false;
        QTest::newRow("space before colon")
            << QByteArray("GET / HTTP/1.1\r\nHost : x\r\n\r\n") << 400 << none << true << false;
        QTest::newRow("control character")
            << QByteArray("GET / HTTP/1.1\r\nX-A: a\x01b\r\n\r\n") << 400 << none << true << false;
        QTest::newRow("stray CR") << QByteArray("GET / HTTP/1.1\r\nX-A: a\rb\r\n\r\n") << 400
                                  << none << true << false;
        QTest::newRow("two lengths")
            << QByteArray("PUT / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n") << 400
            << none << true << false;
        QTest::newRow("signed length") << QByteArray("PUT / HTTP/1.1\r\nContent-Length: -5\r\n\r\n")
                                       << 400 << none << true << false;
        // Transfer-Encoding decides even with a usable Content-Length beside it: the answer is
        // 411, not a body of 5 bytes.
        QTest::newRow("chunked") << QByteArray("PUT / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n"
                                               "Content-Length: 5\r\n\r\n")
                                 << 411 << none << true << false;
        QTest::newRow("other expectation") << QByteArray("PUT / HTTP/1.1\r\nExpect: 200-ok\r\n\r\n")
                                           << 417 << none << true << false;
        QTest::newRow("HTTP/2.0") << QByteArray("GET / HTTP/2.0\r\n\r\n") << 505 << none << true
                                  << false;
        QTest::newRow("long field line")
            << QByteArray("GET / HTTP/1.1\r\nX-A: " + QByteArray(20000, 'a') + "\r\n\r\n") << 431
            << none << true << false;
        // The limit holds before the line end arrives; status 0 here would ask for more bytes of a
        // line already over 16384.
        QTest::newRow("long field line, unfinished")
            << QByteArray("GET / HTTP/1.1\r\nX-A: " + QByteArray(20000, 'a')) << 431 << none << true
            << false;
        // The same excess in the first line gives 414 instead of 431.
        QTest::newRow("long request line")
            << QByteArray("GET /" + QByteArray(20000, 'a')) << 414 << none << true << false;
        QByteArray many = "GET / HTTP/1.1\r\n";
        // The <= makes one field more than maxHeaderFields.
        for (int i = 0; i <= HttpRequestHead::maxHeaderFields; ++i)
            many += "X-" + QByteArray::number(i) + ": 1\r\n";
        QTest::newRow("too many fields")
            << QByteArray(many + "\r\n") << 431 << none << true << false;
    }

    void read()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, status);
        QFETCH(qint64, contentLength);
        QFETCH(bool, keepAlive);
        QFETCH(bool, expectContinue);

        HttpRequestHead head;
        const HttpRequestHead::Outcome outcome = HttpRequestHead::read(data, 16 * 1024, &head);
        QCOMPARE(outcome.status, status);
        if (status != 200) {
            // An error carries a message, an incomplete head none.
            QCOMPARE(outcome.message.isEmpty(), status == 0);
            return;
        }
        QCOMPARE(outcome.consumed, data.size());
        QCOMPARE(head.contentLength, contentLength);
        QCOMPARE(head.keepAlive, keepAlive);
        QCOMPARE(head.expectContinue, expectContinue);
    }

    void readsTheFieldsAndStopsAtTheBlankLine()
    {
        // A two-byte body and a second request follow the head, so reading too far would show in
        // consumed.
        const QByteArray data =
            "POST /api/admin/login.php HTTP/1.1\r\nHost: magaza\r\nX-Real-IP:  10.0.0.7 \r\n"
            "Content-Length: 2\r\n\r\n{}GET / HTTP/1.1\r\n\r\n";
        // findEnd gives the offset just past the blank line, which is where the body starts.
        QCOMPARE(HttpRequestHead::findEnd(data, 0), data.indexOf("{}"));
        // Found again when the search starts near the end of what was read before.
        QCOMPARE(HttpRequestHead::findEnd(data, data.indexOf("{}") - 3), data.indexOf("{}"));
        HttpRequestHead head;
        const HttpRequestHead::Outcome outcome = HttpRequestHead::read(data, 16 * 1024, &head);
        QCOMPARE(outcome.status, 200);
        QCOMPARE(outcome.consumed, data.indexOf("{}"));
        QCOMPARE(head.method, QByteArray("POST"));
        QCOMPARE(head.target, QByteArray("/api/admin/login.php"));
        QCOMPARE(head.minorVersion, 1);
        QCOMPARE(head.headers.size(), 3);
        QCOMPARE(head.headers.at(1).first, QByteArray("X-Real-IP"));
        // The spaces around the value in the input are trimmed.
        QCOMPARE(head.headers.at(1).second, QByteArray("10.0.0.7"));
    }
};

QTEST_GUILESS_MAIN(HttpRequestHeadTest)
#include "tst_http_request_head.moc"
