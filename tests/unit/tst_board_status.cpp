// The board status body: what a board writes, and what the server's reader takes and refuses.
#include "model/BoardStatus.h"

#include <QTest>

using Json = nlohmann::ordered_json;

namespace
{
// Lower-case on purpose: the upper-case row sends the same id in capitals, and the reader's result
// is compared with this spelling.
const char *const kId = "3f2504e0-4f89-11d3-9a0c-0305e82c3301";

// The body every altered row starts from. It must itself be taken by the reader, or a refusal row
// could fail for a reason other than the one field it changes.
Json goodBody()
{
    return Json{{"board_id", kId},        {"name", "Vitrin TV"},   {"version", "1.4.0"},
                {"route", "/vitrin"},     {"screen", "1920x1080"}, {"tv_mode", true},
                {"price_age_seconds", 4}, {"last_error", ""}};
}

// Swaps in a value of any JSON type, so a row can send a number, null or array where text is
// expected. A key the body does not have is added instead, which is how the "extra" row works.
QByteArray with(const char *key, const Json &value)
{
    Json body = goodBody();
    body[key] = value;
    return QByteArray::fromStdString(body.dump());
}

// Drops the key altogether, which the reader must treat differently from a null: a null age is
// taken, a missing one is refused.
QByteArray without(const char *key)
{
    Json body = goodBody();
    body.erase(key);
    return QByteArray::fromStdString(body.dump());
}
} // namespace

// Qt Test runs each _data slot first, then calls the slot of the same name once per row. The tests
// need no server or shared state, so their order does not matter.
class TstBoardStatus : public QObject
{
    Q_OBJECT

private slots:
    // Sends one status out and back twice, first as serialised text with no price age, then as a
    // JSON value with one. The non-ASCII name and the line break in the error have to survive the
    // trip.
    void writerAndReaderAgree()
    {
        BoardStatus status;
        status.boardId = QString::fromLatin1(kId);
        status.name = QStringLiteral("Tezgâh arkası");
        status.version = QStringLiteral("1.4.0");
        status.route = QStringLiteral("/admin/products");
        status.screen = QStringLiteral("1280x800");
        status.tvMode = false;
        status.lastError = QStringLiteral("Sunucuya bağlanılamadı.\nAPI adresi: http://x/api");
        // Before the first prices the age is null on the wire.
        const Json written = status.toJson();
        // The key has to be present and null, as the reader refuses a body that lacks it; at()
        // throws if it is absent.
        QVERIFY(written.at("price_age_seconds").is_null());
        QCOMPARE(BoardStatus::fromBody(QByteArray::fromStdString(written.dump())), status);
        status.priceAgeSeconds = 75;
        QCOMPARE(BoardStatus::fromJson(status.toJson()), status);

        // The time is in milliseconds since the epoch: 1,800,000,000 seconds is 2027-01-15 08:00
        // UTC, listed as 11:00 with the +03:00 offset.
        BoardEntry entry{status, 1'800'000'000'000, true};
        const Json listed = entry.toJson();
        QCOMPARE(QString::fromStdString(listed.at("last_seen").get<std::string>()),
                 QStringLiteral("2027-01-15T11:00:00+03:00"));
        QCOMPARE(BoardEntry::fromJson(listed), entry);
    }

    void readerTakesAndRefusesBodies_data()
    {
        // Each refusal is a fragment the failure message must contain, so a body refused for the
        // wrong reason fails too.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("refusal"); // empty: taken
        const QString big = QStringLiteral("en fazla");

        QTest::newRow("good") << QByteArray::fromStdString(goodBody().dump()) << QString();
        QTest::newRow("upper-case id")
            << with("board_id", "3F2504E0-4F89-11D3-9A0C-0305E82C3301") << QString();
        QTest::newRow("age null") << with("price_age_seconds", nullptr) << QString();
        QTest::newRow("unknown key ignored") << with("extra", Json::array({1, 2})) << QString();
        QTest::newRow("name at its limit") << with("name", std::string(64, 'a')) << QString();
        QTest::newRow("error with line breaks") << with("last_error", "a\nb") << QString();
        // U+015F takes two bytes in UTF-8, so this name is 64 characters but 128 bytes; it is
        // taken only if the limit counts characters.
        QTest::newRow("Turkish name at its limit in characters")
            << with("name", QString(64, QChar(0x015F)).toStdString()) << QString();

        QTest::newRow("not JSON") << QByteArray("{\"board_id\": ") << QStringLiteral("JSON");
        QTest::newRow("an array") << QByteArray("[]") << QStringLiteral("nesnesi");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("JSON");
        // One byte over 4096. Blanks alone are not JSON either, so expecting "4 KB" shows that the
        // size is reported rather than a parse error.
        QTest::newRow("too large") << QByteArray(4097, ' ') << QStringLiteral("4 KB");
        QTest::newRow("id missing")
            << without("board_id") << QStringLiteral("Eksik alan: board_id");
        QTest::newRow("id not a UUID") << with("board_id", "board-1") << QStringLiteral("UUID");
        QTest::newRow("id a number") << with("board_id", 7) << QStringLiteral("board_id");
        QTest::newRow("id in braces")
            << with("board_id", "{3f2504e0-4f89-11d3-9a0c-0305e82c3301}") << QStringLiteral("UUID");
        QTest::newRow("name blank") << with("name", "  ") << QStringLiteral("boş");
        QTest::newRow("name too long") << with("name", std::string(65, 'a')) << big;
        QTest::newRow("name with a control character")
            << with("name", "a\tb") << QStringLiteral("denetim");
        // Unlike last_error, a name may not hold a line break.
        QTest::newRow("name with a line break")
            << with("name", "a\nb") << QStringLiteral("denetim");
        QTest::newRow("version too long") << with("version", std::string(33, '1')) << big;
        QTest::newRow("route without slash") << with("route", "vitrin") << QStringLiteral("route");
        QTest::newRow("route too long") << with("route", std::string("/").append(128, 'a')) << big;
        QTest::newRow("screen too long") << with("screen", std::string(33, 'x')) << big;
        QTest::newRow("tv_mode a text") << with("tv_mode", "true") << QStringLiteral("tv_mode");
        QTest::newRow("tv_mode missing") << without("tv_mode") << QStringLiteral("Eksik alan");
        QTest::newRow("age missing") << without("price_age_seconds") << QStringLiteral("Eksik");
        QTest::newRow("age negative")
            << with("price_age_seconds", -1) << QStringLiteral("price_age_seconds");
        QTest::newRow("age fractional")
            << with("price_age_seconds", 1.5) << QStringLiteral("price_age_seconds");
        // 2^64 - 1 does not fit a signed 64-bit integer and would turn into -1 in a plain
        // conversion. The replacement relies on dump() writing no space after the colon; without a
        // match the good body would be taken and the row would fail.
        QTest::newRow("age beyond 64 bits")
            << QByteArray::fromStdString(goodBody().dump())
                   .replace("\"price_age_seconds\":4", "\"price_age_seconds\":18446744073709551615")
            << QStringLiteral("price_age_seconds");
        // 12,648,960,000 seconds, about 400 years: too big for 32 bits but well within 64, so only
        // a range check can refuse it.
        QTest::newRow("age beyond ten years") << with("price_age_seconds", 400LL * 86400 * 366)
                                              << QStringLiteral("price_age_seconds");
        QTest::newRow("error too long") << with("last_error", std::string(501, 'e')) << big;
        // The explicit length keeps the NUL and the "b"; built from the bare literal, the string
        // would end after "a".
        QTest::newRow("error with a NUL")
            << with("last_error", std::string("a\0b", 3)) << QStringLiteral("denetim");
        QTest::newRow("error a null")
            << with("last_error", nullptr) << QStringLiteral("last_error");
    }

    void readerTakesAndRefusesBodies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, refusal);
        try {
            const BoardStatus status = BoardStatus::fromBody(body);
            QVERIFY2(refusal.isEmpty(), qPrintable(QStringLiteral("taken, expected ") + refusal));
            // The id is kept in one spelling, whatever case the board used.
            QCOMPARE(status.boardId, QString::fromLatin1(kId));
            QCOMPARE(BoardStatus::fromJson(status.toJson()), status);
        } catch (const BoardStatusFailure &failure) {
            // An empty fragment is contained in any message, so a good body that was refused has
            // to be caught here, before the next check.
            QVERIFY2(!refusal.isEmpty(), qPrintable(failure.message));
            QVERIFY2(failure.message.contains(refusal), qPrintable(failure.message));
        }
    }

    void listedEntryNeedsItsTimeAndState_data()
    {
        QTest::addColumn<QString>("key");
        // The value is JSON text, so a string carries its own quotes and a bare 1 is a number.
        QTest::addColumn<QByteArray>("value"); // JSON; empty: the key is removed
        QTest::newRow("last_seen missing") << QStringLiteral("last_seen") << QByteArray();
        QTest::newRow("last_seen without offset")
            << QStringLiteral("last_seen") << QByteArray("\"2026-12-16T11:05:00\"");
        QTest::newRow("last_seen not a time")
            << QStringLiteral("last_seen") << QByteArray("\"dün\"");
        QTest::newRow("online a number") << QStringLiteral("online") << QByteArray("1");
        QTest::newRow("online missing") << QStringLiteral("online") << QByteArray();
    }

    void listedEntryNeedsItsTimeAndState()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        // Starts from a valid entry made by the writer itself, so the one changed key is the only
        // cause for refusal.
        Json listed =
            BoardEntry{BoardStatus::fromJson(goodBody()), 1'800'000'000'000, false}.toJson();
        if (value.isEmpty())
            listed.erase(key.toStdString());
        else
            listed[key.toStdString()] = Json::parse(value.toStdString());
        // Only BoardStatusFailure or a type derived from it passes; a JSON library exception
        // escaping the reader fails the row.
        QVERIFY_THROWS_EXCEPTION(BoardStatusFailure, BoardEntry::fromJson(listed));
    }
};

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TstBoardStatus)
#include "tst_board_status.moc"
