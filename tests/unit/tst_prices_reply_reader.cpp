/*
 * Compares two ways of reading the same price reply: the program's own path, which tries the fast
 * reader first, and the general readers alone. A body is wrapped in a reply, both paths read it,
 * and each result is reduced to a snapshot or a failure text, so that results can be compared even
 * when a read threw. Hand-written rows also fix whether the fast reader answers or declines, and a
 * seeded mutation run carries the comparison over to damaged bodies. Declining is no failure in
 * that run; a difference between the two paths is.
 */
#include "client/ApiException.h"
#include "client/HttpClient.h"
#include "client/PricesReplyReader.h"
#include "client/ReplyReaders.h"

#include "PriceFixtures.h"
#include "SnapshotEquality.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTest>

#include <exception>
#include <optional>
#include <random>
#include <typeinfo>

namespace
{

// Status and content type are ones the fast reader accepts, so with this reply the body alone
// decides which reader answers.
HttpResponse reply(const QByteArray &body)
{
    HttpResponse response;
    response.status = 200;
    response.contentType = "application/json; charset=utf-8";
    response.body = body;
    return response;
}

// The data is pasted in as raw JSON text, neither quoted nor checked, so pass a complete JSON
// value: {} gives {"success":true,"data":{},"message":null}.
QByteArray envelope(const QByteArray &data)
{
    return R"({"success":true,"data":)" + data + R"(,"message":null})";
}

// What a reader made of a reply: a snapshot, or the failure's type and text.
struct Outcome {
    // Set when the read returned. When it is empty, the read threw and failure holds the text.
    std::optional<PricesResponse> snapshot;
    QByteArray failure;
};

// Turns a throw into a value, so that two failing reads can be compared instead of ending the
// test. Exceptions that are neither ApiException nor derived from std::exception pass through.
template <typename Read> Outcome outcomeOf(Read read, const HttpResponse &response)
{
    try {
        return {read(response), {}};
    } catch (const ApiException &e) {
        return {std::nullopt, "ApiException: " + e.message.toUtf8()};
    } catch (const std::exception &e) {
        // typeid gives the dynamic type here, so two exceptions of different classes count as
        // different failures even with the same what() text.
        return {std::nullopt, QByteArray(typeid(e).name()) + ": " + e.what()};
    }
}

// The reply read by the program (fast reader first) and by the general readers alone agree.
bool readersAgree(const QByteArray &body, QByteArray *difference)
{
    const HttpResponse response = reply(body);
    const Outcome program = outcomeOf(&Replies::readPricesReply, response);
    const Outcome general = outcomeOf(&GeneralPriceReplyReader::readInFull, response);
    if (program.snapshot && general.snapshot && sameReading(*program.snapshot, *general.snapshot))
        return true;
    // Failures agree when type and text are both equal. Past this point the paths differ and the
    // difference is written; if it reads "program: snapshot / general: snapshot", both succeeded
    // but their contents are not the same.
    if (!program.snapshot && !general.snapshot && program.failure == general.failure)
        return true;
    *difference = "program: " + (program.snapshot ? "snapshot" : program.failure) +
                  " / general: " + (general.snapshot ? "snapshot" : general.failure);
    return false;
}

QList<QByteArray> fixtures()
{
    using namespace PriceFixtures;
    QList<QByteArray> bodies{
        envelope(data(catalogue(0))),
        envelope(data(catalogue(7.5), Meta{QStringLiteral("api2"), QStringLiteral("Harem"), 3, true,
                                           QStringLiteral("2026-12-15T12:00:00+03:00")})),
    };
    // The path is joined by literal concatenation, so the build must define RIVO_FUZZ_CORPUS_DIR
    // as a quoted string.
    const QDir seeds(QStringLiteral(RIVO_FUZZ_CORPUS_DIR "/fuzz_price_reply"));
    for (const QString &name : seeds.entryList(QDir::Files)) {
        QFile file(seeds.filePath(name));
        // A seed that cannot be opened is skipped without a message; the minimum size checked in
        // mutationsAgree notices when too few were read.
        if (file.open(QIODevice::ReadOnly))
            bodies.append(file.readAll());
    }
    return bodies;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data at its end adds.
class TestPricesReplyReader : public QObject
{
    Q_OBJECT

private slots:
    // The server's own replies take the fast road: otherwise it would be no faster.
    void fastReaderTakesGoodReplies()
    {
        using namespace PriceFixtures;
        const QByteArray body = envelope(data(catalogue(0)));
        const std::optional<PricesResponse> fast = PricesReplyReader::readText(body.toStdString());
        QVERIFY(fast);
        // Two empty lists would agree as well, so the count makes sure that prices were read.
        QCOMPARE(fast->prices.size(), 37);
        QVERIFY(sameReading(*fast, GeneralPriceReplyReader::readInFull(reply(body))));
    }

    // The fast reader reads only a 200 reply in UTF-8; any other status or character set goes to
    // the general reader, which reads a Latin-5 name as the server meant it.
    void fastReaderTakesOnlyGoodUtf8Replies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("fast");
        QTest::newRow("200, UTF-8") << 200 << QByteArray("application/json; charset=utf-8") << true;
        // Without a charset the media type decides: JSON is taken as UTF-8, while text/plain
        // further down is left to the general reader.
        QTest::newRow("200, JSON without charset") << 200 << QByteArray("application/json") << true;
        QTest::newRow("200, Latin-5")
            << 200 << QByteArray("application/json; charset=iso-8859-9") << false;
        QTest::newRow("200, text without charset") << 200 << QByteArray("text/plain") << false;
        QTest::newRow("500, UTF-8")
            << 500 << QByteArray("application/json; charset=utf-8") << false;
    }

    void fastReaderTakesOnlyGoodUtf8Replies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, fast);
        // The name needs letters outside ASCII, or both encodings would give the same bytes. Ç is
        // C3 87 in UTF-8 but the single byte C7 in Latin-5.
        const QString name = QStringLiteral("Çeyrek Altın");
        // The bytes must match what the content type announces; the rows without a charset send
        // UTF-8.
        const QByteArray nameBytes =
            contentType.contains("utf-8") || !contentType.contains("charset")
                ? name.toUtf8()
                : QStringEncoder("iso-8859-9").encode(name);
        HttpResponse response;
        response.status = status;
        response.contentType = contentType;
        // Ordinary literals: moc cannot read a quote that ends a raw one.
        response.body = "{\"success\":true,\"data\":{\"prices\":[{\"symbol\":\"CEYREK\","
                        "\"name\":\"" +
                        nameBytes + "\"}]}}";

        const PricesReplyReader fastReader;
        const PriceReplyReader &reader = fastReader;
        QCOMPARE(bool(reader.read(response)), fast);
        const Outcome program = outcomeOf(&Replies::readPricesReply, response);
        const Outcome general = outcomeOf(&GeneralPriceReplyReader::readInFull, response);
        // Also holds when both reads succeed, since both failure texts are then empty. For the 500
        // row it demands the same exception type and text from both paths.
        QCOMPARE(program.failure, general.failure);
        QCOMPARE(bool(program.snapshot), bool(general.snapshot));
        if (program.snapshot) {
            QVERIFY(sameReading(*program.snapshot, *general.snapshot));
            if (status == 200 && contentType.contains("charset"))
                QCOMPARE(program.snapshot->prices.first().name, name);
        }
    }

    // The fast column says whether readText must answer by itself. Whatever it says, both paths
    // must agree on the outcome.
    void cases_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fast");

        const auto row = [](const char *name, const char *body, bool fast) {
            QTest::newRow(name) << QByteArray(body) << fast;
        };
        // By the rules of RivoPrice::fromJson, buy becomes 0 because of its thousands separator,
        // sell 12.5, and rawBuy 3 because a null raw_buy gives way to it.
        row("lenient numbers and nulls",
            R"({"success":true,"data":{"prices":[{"id":1,"buy":"5.812,40","sell":" 12,5 ",)"
            R"("raw_buy":null,"rawBuy":3,"raw_sell":true,"sell_margin":"x","category":null,)"
            R"("is_visible":1.0,"updated_at":"2026-12-15 12:00:00"}],"price_count":null}})",
            true);
        row("unknown keys with nested values",
            R"({"x":{"y":[1,{"z":null}]},"success":true,"data":{"prices":[{"symbol":"A",)"
            R"("extra":[[],{}]}],"more":"\u00e7"},"message":{"a":1}})",
            true);
        row("escaped key", R"({"success":true,"data":{"pri\u0063es":[{"s\u0079mbol":"B"}]}})",
            true);
        // The second buy is null and still replaces the 1, so a reader that merely skipped nulls
        // would keep the wrong price.
        row("repeated price key, the last counts",
            R"({"success":true,"data":{"prices":[{"buy":1,"buy":null,"symbol":"A","symbol":"B"}]}})",
            true);
        row("no updated_at", R"({"success":true,"data":{"prices":[{"symbol":"A"}]}})", true);
        // The first stamp returns after an unreadable one, which would expose a reader that
        // carried over the result of the previous price.
        row("time stamps shared, changed and unreadable",
            R"({"success":true,"data":{"prices":[{"updated_at":"2026-12-15T09:00:00Z"},)"
            R"({"updated_at":"2026-12-15T09:00:00Z"},{"updated_at":"yarın"},)"
            R"({"updated_at":"2026-12-15T09:00:00Z"},{"updated_at":"2026-12-15 12:00:01"},)"
            R"({"updated_at":"1765789200"},{"updated_at":null}]}})",
            true);
        row("margin types",
            R"({"success":true,"data":{"prices":[{"margin_type":"fixed"},{"margin_type":"Fixed"},)"
            R"({"margin_type":"fi\u0078ed"},{"margin_type":null},{"margin_type":"fixed "}]}})",
            true);
        // An ordinary literal: moc cannot read an escaped quote inside a raw one.
        row("escaped quote in keys",
            "{\"success\":true,\"data\":{\"a\\\"b\":1,"
            "\"prices\":[{\"\\\"symbol\":\"A\",\"symbol\":\"B\"}]}}",
            true);
        // From here on the fast reader must decline the whole reply; a partial snapshot would not
        // do.
        row("failure envelope", R"({"success":false,"message":"Bakımda"})", false);
        row("string id", R"({"success":true,"data":{"prices":[{"id":"3"}]}})", false);
        row("float count", R"({"success":true,"data":{"price_count":2.0}})", false);
        // The id is 2 to the power 63, one more than the largest qint64.
        row("id beyond 63 bits",
            R"({"success":true,"data":{"prices":[{"id":9223372036854775808}]}})", false);
        row("number out of range", R"({"success":true,"data":{"prices":[{"buy":1e400}]}})", false);
        // Valid JSON, but its 21 digits do not fit a 64-bit integer, whose largest unsigned value
        // has 20.
        row("decimal of 21 digits",
            R"({"success":true,"data":{"prices":[{"sell_margin":0.922337203685477580805}]}})",
            false);
        // PricesResponse::fromJson does accept a number as source and keeps its text form, so
        // declining is not the same as failing.
        row("text form of a number", R"({"success":true,"data":{"source":12}})", false);
        row("repeated data", R"({"success":true,"data":{},"data":{"prices":[]}})", false);
        row("trailing text", R"({"success":true,"data":{}} {})", false);
        // Values under unknown keys are skipped but must still be valid JSON.
        row("broken value in an unknown key", R"({"success":true,"data":{"x":[1,,2]}})", false);
        row("array at the top", R"([{"success":true}])", false);
        row("lone surrogate", R"({"success":true,"data":{"source":"\ud800"}})", false);
        row("control character", "{\"success\":true,\"data\":{\"source\":\"a\x01\"}}", false);
        // The byte C3 opens a two-byte sequence, and 28 cannot continue it.
        row("invalid UTF-8", "{\"success\":true,\"data\":{\"source\":\"\xc3\x28\"}}", false);
        // Valid JSON again: 70 arrays inside two objects make 72 levels.
        const QByteArray deep = QByteArray(70, '[') + QByteArray(70, ']');
        QTest::newRow("deep unknown value")
            << QByteArray(R"({"success":true,"data":{"x":)" + deep + "}}") << false;
    }

    void cases()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, fast);
        QCOMPARE(bool(PricesReplyReader::readText(body.toStdString())), fast);
        QByteArray difference;
        QVERIFY2(readersAgree(body, &difference), difference.constData());
    }

    // Every fixture, then thousands of mutations of them: byte changes, cuts, doubled spans and
    // JSON tokens put in. Wherever the fast reader answers, the general readers agree; where it
    // does not, the failure is theirs.
    void mutationsAgree()
    {
        const QList<QByteArray> bodies = fixtures();
        // Two bodies are built in code, so at least two seeds must have been read.
        QVERIFY(bodies.size() >= 4);
        const QList<QByteArray> tokens{
            "{",     "}",  "[",   "]",    ",",   ":",     "\"", "null", "true",
            "1e400", "-0", "\\u", "\xc3", "1.0", "\"1\"", "{}", "[]",   "9223372036854775808"};
        // The standard fixes the sequence of mt19937, so with the same fixtures a failing mutation
        // comes back on the next run.
        std::mt19937 random(20261215);
        int fastAnswers = 0;
        for (const QByteArray &original : bodies) {
            QByteArray difference;
            QVERIFY2(readersAgree(original, &difference), difference.constData());
            for (int i = 0; i < 3000; ++i) {
                QByteArray body = original;
                const int edits = 1 + int(random() % 3);
                // An edit may remove the last byte; going on would take a remainder by a size of
                // zero.
                for (int e = 0; e < edits && !body.isEmpty(); ++e) {
                    const qsizetype at = qsizetype(random() % quint32(body.size()));
                    switch (random() % 4) {
                    case 0:
                        body[at] = char(random() % 256);
                        break;
                    case 1:
                        body.remove(at, 1 + qsizetype(random() % 8));
                        break;
                    case 2:
                        // Copies up to 12 bytes, fewer near the end, from one place in the body to
                        // another.
                        body.insert(at, body.mid(qsizetype(random() % quint32(body.size())), 12));
                        break;
                    default:
                        body.insert(at, tokens.at(qsizetype(random() % quint32(tokens.size()))));
                        break;
                    }
                }
                if (PricesReplyReader::readText(body.toStdString()))
                    ++fastAnswers;
                QVERIFY2(readersAgree(body, &difference),
                         (difference + "\nbody: " + body.left(400)).constData());
            }
        }
        // The mutations reach both roads.
        QVERIFY(fastAnswers > 0);
    }
};

// No window is opened, so no GUI application is needed. The moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestPricesReplyReader)
#include "tst_prices_reply_reader.moc"
