/*
 * Throws one failure per row and compares the Turkish line made from it with the expected one. A
 * row carries a callable instead of an exception; the test runs it, captures what it threw as an
 * exception_ptr and passes that on with the origin, server or device. Several rows plant English
 * library text or an address in the failure, so exact comparison proves that none of it reaches
 * the screen.
 */
#include "client/ApiException.h"
#include "client/FailureText.h"
#include "client/NetworkFailures.h"
#include "model/JsonDocument.h"
#include "model/JsonFailures.h"

#include <QTest>

#include <functional>

// The one table from a failure to the Turkish line a screen shows: what went wrong and what to
// do, no exception name, no library text; a connection that failed names the store server's
// address and nothing else of the transport.
class TstFailureText : public QObject
{
    Q_OBJECT

    using Thrower = std::function<void()>;

    // Runs the callable and keeps its exception alive beyond the handler, whatever its type. If
    // nothing was thrown the result is null, which the test rejects before asking for a text.
    static std::exception_ptr failureOf(const Thrower &thrower)
    {
        try {
            thrower();
        } catch (...) {
            return std::current_exception();
        }
        return {};
    }

private slots:
    void failuresBecomeTurkishLines_data()
    {
        QTest::addColumn<Thrower>("thrower");
        QTest::addColumn<int>("origin");
        QTest::addColumn<QString>("expected");
        // The origin travels as an int and is cast back to the enum in the test.
        const int server = int(FailureText::Origin::server);
        const int device = int(FailureText::Origin::device);
        // The server's own message is shown word for word. The lambda is wrapped in Thrower
        // because a value's type must match its column's exactly.
        QTest::newRow("server message")
            << Thrower([] { throw ApiException(QStringLiteral("Marj güncellenemedi")); }) << server
            << "Marj güncellenemedi";
        QTest::newRow("time-out") << Thrower([] {
            throw TimeoutFailure(QStringLiteral("https://x.example/api"));
        }) << server << "Sunucu yanıt vermedi. Lütfen birkaç saniye sonra tekrar deneyin.";
        // Builds a connection failure. The inner lambda copies its captures because it runs only
        // after this function has returned; references would dangle by then.
        const auto socketFailure = [](bool hostLookup, QString server) {
            return Thrower([=] {
                SocketFailure failure(QStringLiteral("Connection refused to 10.0.0.9"), hostLookup);
                failure.server = server;
                throw failure;
            });
        };
        const QString storeServer = QStringLiteral("https://fiyat.example.com.tr/api");
        const QString cannotConnect =
            QStringLiteral("Sunucuya bağlanılamadı.\nAPI adresi: https://fiyat.example.com.tr/api\n"
                           "(Doğru alan adı: fiyat.example.com.tr)");
        // With the server set, the line names its address and then the bare host. A refused
        // connection and a failed host lookup share the same text.
        QTest::newRow("store server refuses")
            << socketFailure(false, storeServer) << server << cannotConnect;
        QTest::newRow("store server's host not found")
            << socketFailure(true, storeServer) << server << cannotConnect;
        // An empty server means the failed host was not the store server, so the line names no
        // address and points to the internet connection.
        QTest::newRow("another host refuses")
            << socketFailure(false, QString()) << server
            << "Sunucuya bağlanılamadı. İnternet bağlantısını kontrol edip tekrar deneyin.";
        QTest::newRow("TLS or protocol")
            << Thrower([] { throw HttpClientFailure(QStringLiteral("SSL handshake failed")); })
            << server << "Sunucuyla iletişim kurulamadı. Lütfen tekrar deneyin.";
        // The parser gives up at the very first byte, and that position, counted from 1, is part
        // of the line.
        QTest::newRow("not JSON")
            << Thrower([] { JsonDocument::parse("<html>"); }) << server
            << "Sunucunun yanıtı okunamadı: Yanıt geçerli bir JSON metni değil (1. baytta). "
               "Lütfen tekrar deneyin.";
        // 1e400 exceeds the largest double, about 1.8e308. The line gives the path to the number
        // with list places counted from 0, so the second price is prices[1], and repeats the
        // number as it was written.
        QTest::newRow("number too large, nested")
            << Thrower([] {
                   JsonDocument::parse(R"({"success":true,"data":{"prices":[{"symbol":"HAS"},)"
                                       R"({"symbol":"GRAM","sell":1e400}]}})");
               })
            << server
            << "Sunucunun yanıtı okunamadı: \"data.prices[1].sell\" alanındaki 1e400 sayısı çok "
               "büyük. Lütfen tekrar deneyin.";
        QTest::newRow("number too large in a list")
            << Thrower([] { JsonDocument::parse(R"({"a":[1,2,-1e999]})"); }) << server
            << "Sunucunun yanıtı okunamadı: \"a[2]\" alanındaki -1e999 sayısı çok büyük. "
               "Lütfen tekrar deneyin.";
        // Neither the address nor the limit of 2048 appears; the user gets only the general line
        // about an unreadable reply.
        QTest::newRow("reply too large") << Thrower([] {
            throw ReplyTooLargeFailure(QStringLiteral("https://x.example/api/news.php"), 2048);
        }) << server << "Sunucunun yanıtı okunamadı. Lütfen tekrar deneyin.";
        QTest::newRow("wrong JSON kind")
            << Thrower([] { throw JsonTypeFailure("\"data\" is not an object"); }) << server
            << "Sunucunun yanıtı okunamadı. Lütfen tekrar deneyin.";
        // The same kind of fault as the oversized numbers above, but read from the device: asking
        // the server again would not help, so the advice is to clear the app's data.
        QTest::newRow("stored text unreadable")
            << Thrower([] { JsonDocument::parse(R"({"x":1e400})"); }) << device
            << "Bu cihazda kayıtlı ayarlar okunamadı. Uygulamanın verilerini silip yeniden açın.";
        // A type the table does not know ends in the general line, and its own text is dropped.
        QTest::newRow("anything else") << Thrower([] { throw std::runtime_error("bad_alloc"); })
                                       << server << "İşlem tamamlanamadı. Lütfen tekrar deneyin.";
    }

    void failuresBecomeTurkishLines()
    {
        QFETCH(Thrower, thrower);
        QFETCH(int, origin);
        QFETCH(QString, expected);
        const std::exception_ptr failure = failureOf(thrower);
        QVERIFY(failure);
        QCOMPARE(FailureText::of(failure, FailureText::Origin(origin)), expected);
    }
};

QTEST_GUILESS_MAIN(TstFailureText)
#include "tst_failure_text.moc"
