/*
 * Checks how single prices and whole snapshots are read from JSON, and how a price is written
 * back. Test text is parsed by nlohmann::ordered_json and handed to RivoPrice::fromJson or
 * PricesResponse::fromJson, whose fields are then compared. The rows separate lenient keys, where
 * an unreadable value turns into a default, from strict ones, where a wrong type throws
 * JsonTypeFailure. Instants are compared as microseconds since the epoch, and a fallback to the
 * current time is checked by taking the clock before and after the read.
 */
#include "model/AppTimezone.h"
#include "model/JsonFailures.h"
#include "model/JsonFields.h"
#include "model/PricesResponse.h"
#include "model/RivoPrice.h"

#include <QTest>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

// Lets MarginType be a column type of the test tables.
Q_DECLARE_METATYPE(MarginType)

namespace
{
// Broken JSON throws the library's own parse error, which is not a JsonTypeFailure, so a typing
// mistake in a row cannot pass as an expected type failure. The ordered variant keeps keys in the
// order of insertion, which toJsonKeysAndForms depends on.
Json parse(const QByteArray &text)
{
    return Json::parse(text.toStdString());
}

// The result is dereferenced without a check, so pass only stamps that tryParseApi can read.
qint64 usecOf(const char *isoUtc)
{
    return AppTimezone::tryParseApi(QString::fromLatin1(isoUtc))->usecSinceEpoch;
}

// A full price object as the server sends it.
const char *const gramJson = R"({
    "id": 7, "symbol": "GRAM", "name": "Gram Altın", "category": "ALTIN",
    "buy": 2973.41, "sell": "3045,5", "raw_buy": 2950, "raw_sell": 3000.25,
    "updated_at": "2026-01-05T12:00:00Z", "is_visible": true, "sort_order": 22,
    "margin_type": "fixed", "buy_margin": "23,41", "sell_margin": 45.25, "extra": [1, 2]
})";
} // namespace

class TstRivoPrice : public QObject
{
    Q_OBJECT
private slots:
    // Expected values of 0.0 cover both null and text that is no plain number: a lenient number
    // gives zero instead of failing.
    void toDouble_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("expected");
        QTest::newRow("null") << QByteArray("null") << 0.0;
        QTest::newRow("integer") << QByteArray("3") << 3.0;
        QTest::newRow("negative integer") << QByteArray("-3") << -3.0;
        QTest::newRow("double") << QByteArray("2.5") << 2.5;
        QTest::newRow("text") << QByteArray(R"("7.25")") << 7.25;
        QTest::newRow("decimal comma") << QByteArray(R"("12,5")") << 12.5;
        QTest::newRow("negative decimal comma") << QByteArray(R"("-3,5")") << -3.5;
        QTest::newRow("plus sign and blanks") << QByteArray(R"("  +4 ")") << 4.0;
        // Trimmed as time stamps are: any Unicode white space at the ends, none inside.
        QTest::newRow("non-breaking spaces") << QByteArray("\"\xc2\xa0"
                                                           "12,5\xc2\xa0\"")
                                             << 12.5;
        // The literals are split because a \x escape swallows the hex digits that follow it: the 3
        // of 3000 would become part of \xaf. The bytes are U+202F before the number and U+3000
        // after it.
        QTest::newRow("narrow no-break and ideographic spaces") << QByteArray("\"\xe2\x80\xaf"
                                                                              "3000\xe3\x80\x80\"")
                                                                << 3000.0;
        QTest::newRow("non-breaking space inside") << QByteArray("\"3\xc2\xa0"
                                                                 "000\"")
                                                   << 0.0;
        QTest::newRow("exponent") << QByteArray(R"("1e3")") << 1000.0;
        QTest::newRow("leading point") << QByteArray(R"(".5")") << 0.5;
        // Text with both separators is not interpreted: "2.345,67" gives neither 2345.67 nor
        // 2.34567 but 0, and the English form below does the same.
        QTest::newRow("Turkish thousands") << QByteArray(R"("2.345,67")") << 0.0;
        QTest::newRow("English thousands") << QByteArray(R"("1,234.5")") << 0.0;
        QTest::newRow("letters") << QByteArray(R"("abc")") << 0.0;
        // The whole text must be a number; the leading 12 is not taken on its own.
        QTest::newRow("number and letters") << QByteArray(R"("12 TL")") << 0.0;
        QTest::newRow("empty text") << QByteArray(R"("")") << 0.0;
        // Common number parsers accept "inf", so it needs refusing, or a price could become
        // infinite.
        QTest::newRow("infinity text") << QByteArray(R"("inf")") << 0.0;
        QTest::newRow("boolean") << QByteArray("true") << 0.0;
        QTest::newRow("list") << QByteArray("[1]") << 0.0;
    }

    void toDouble()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, expected);
        // QCOMPARE allows doubles a relative tolerance, so small rounding passes, but where 0.0 is
        // expected the result must really be zero.
        QCOMPARE(JsonFields::lenientNumber(parse(json)), expected);
    }

    void readsEveryField()
    {
        // The object mixes JSON numbers with decimal-comma texts and has an unknown key, extra,
        // which must not disturb the read.
        const RivoPrice p = RivoPrice::fromJson(parse(gramJson));
        QCOMPARE(p.id, qint64(7));
        QCOMPARE(p.symbol, QStringLiteral("GRAM"));
        QCOMPARE(p.name, QStringLiteral("Gram Altın"));
        QCOMPARE(p.category, Category::gold);
        QCOMPARE(p.buy, 2973.41);
        QCOMPARE(p.sell, 3045.5);
        QCOMPARE(p.rawBuy, 2950.0);
        QCOMPARE(p.rawSell, 3000.25);
        QCOMPARE(p.updatedAt.usecSinceEpoch, usecOf("2026-01-05T12:00:00Z"));
        // A stamp ending in Z is kept as UTC, which later decides how it is written.
        QVERIFY(!p.updatedAt.isLocal);
        QCOMPARE(p.isVisible, true);
        QCOMPARE(p.sortOrder, qint64(22));
        QCOMPARE(p.marginType, MarginType::fixed);
        QCOMPARE(p.buyMargin, 23.41);
        QCOMPARE(p.sellMargin, 45.25);
        // The object has no keys for direction and priceChange, so these are the values a new
        // price starts with.
        QCOMPARE(p.direction, PriceDirection::flat);
        QCOMPARE(p.priceChange, 0.0);
    }

    void emptyObjectTakesDefaults()
    {
        const Instant before = Instant::nowUtc();
        // Null counts as absent, so these two keys must give the same price as an object without
        // them.
        const RivoPrice p = RivoPrice::fromJson(parse(R"({"symbol": null, "category": null})"));
        const Instant after = Instant::nowUtc();
        RivoPrice expected;
        // The fallback time cannot be predicted, so it is copied over and checked by itself below.
        // The other compared fields must equal those of a default-built price.
        expected.updatedAt = p.updatedAt;
        QCOMPARE(p, expected);
        QCOMPARE(p.category, Category::gold);
        // Both bounds are inclusive because the clock may not advance between two calls.
        QVERIFY(before <= p.updatedAt && p.updatedAt <= after);
    }

    void rawPriceKeys_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("rawBuy");
        QTest::addColumn<double>("rawSell");
        QTest::newRow("snake case") << QByteArray(R"({"raw_buy": 1, "raw_sell": 2})") << 1.0 << 2.0;
        QTest::newRow("camel case") << QByteArray(R"({"rawBuy": 3, "rawSell": 4})") << 3.0 << 4.0;
        QTest::newRow("snake case wins")
            << QByteArray(R"({"raw_buy": 1, "rawBuy": 3, "raw_sell": 2, "rawSell": 4})") << 1.0
            << 2.0;
        // Null counts as absent, so raw_buy gives way to rawBuy and "12,5" is read as 12.5.
        // raw_sell has no camel-case partner here and ends at 0.
        QTest::newRow("null snake case falls back")
            << QByteArray(R"({"raw_buy": null, "rawBuy": "12,5", "raw_sell": null})") << 12.5
            << 0.0;
        // The key is chosen before its value is read: "x" is present and not null, so it is taken,
        // gives 0, and the 3 in rawBuy is ignored.
        QTest::newRow("unreadable snake case does not fall back")
            << QByteArray(R"({"raw_buy": "x", "rawBuy": 3})") << 0.0 << 0.0;
    }

    void rawPriceKeys()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, rawBuy);
        QFETCH(double, rawSell);
        const RivoPrice p = RivoPrice::fromJson(parse(json));
        QCOMPARE(p.rawBuy, rawBuy);
        QCOMPARE(p.rawSell, rawSell);
    }

    // True comes from the boolean, a number equal to 1 or the text "1". The other values here,
    // absence included, hide the price without failing the read.
    void visibility_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("visible");
        QTest::newRow("absent") << QByteArray("{}") << false;
        QTest::newRow("null") << QByteArray(R"({"is_visible": null})") << false;
        QTest::newRow("true") << QByteArray(R"({"is_visible": true})") << true;
        QTest::newRow("false") << QByteArray(R"({"is_visible": false})") << false;
        QTest::newRow("1") << QByteArray(R"({"is_visible": 1})") << true;
        QTest::newRow("1.0") << QByteArray(R"({"is_visible": 1.0})") << true;
        QTest::newRow("text 1") << QByteArray(R"({"is_visible": "1"})") << true;
        QTest::newRow("0") << QByteArray(R"({"is_visible": 0})") << false;
        QTest::newRow("2") << QByteArray(R"({"is_visible": 2})") << false;
        QTest::newRow("text true") << QByteArray(R"({"is_visible": "true"})") << false;
        // Text is compared as it stands, so "1.0" is false while the number 1.0 is true.
        QTest::newRow("text 1.0") << QByteArray(R"({"is_visible": "1.0"})") << false;
    }

    void visibility()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, visible);
        QCOMPARE(RivoPrice::fromJson(parse(json)).isVisible, visible);
    }

    // Only the exact lower-case text "fixed" gives fixed in these rows; other texts, null and
    // absence give percent. A value that is not text fails the read instead, as typeFailures
    // shows.
    void marginType_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<MarginType>("type");
        QTest::newRow("fixed") << QByteArray(R"({"margin_type": "fixed"})") << MarginType::fixed;
        QTest::newRow("percent") << QByteArray(R"({"margin_type": "percent"})")
                                 << MarginType::percent;
        QTest::newRow("capitals") << QByteArray(R"({"margin_type": "FIXED"})")
                                  << MarginType::percent;
        QTest::newRow("other text")
            << QByteArray(R"({"margin_type": "tl"})") << MarginType::percent;
        QTest::newRow("absent") << QByteArray("{}") << MarginType::percent;
        QTest::newRow("null") << QByteArray(R"({"margin_type": null})") << MarginType::percent;
    }

    void marginType()
    {
        QFETCH(QByteArray, json);
        QFETCH(MarginType, type);
        QCOMPARE(RivoPrice::fromJson(parse(json)).marginType, type);
    }

    void updatedAt_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("expectedUsec");
        QTest::newRow("ISO with Z") << QByteArray(R"({"updated_at": "2026-01-05T12:00:00Z"})")
                                    << usecOf("2026-01-05T12:00:00Z");
        // A stamp without an offset is taken as Istanbul time, three hours ahead of UTC, so 12:00
        // becomes 09:00Z.
        QTest::newRow("Istanbul wall time")
            << QByteArray(R"({"updated_at": "2026-01-05 12:00:00"})")
            << usecOf("2026-01-05T09:00:00Z");
        // The value is in seconds, and the factor of 1000000 turns it into microseconds.
        QTest::newRow("epoch seconds as a JSON number")
            << QByteArray(R"({"updated_at": 1736063103})") << qint64(1736063103) * 1000000;
        // The size of the number marks it as milliseconds, and the fraction is dropped:
        // 1736063103999 gives 1736063103 whole seconds, without the 999 ms.
        QTest::newRow("epoch milliseconds as text")
            << QByteArray(R"({"updated_at": "1736063103999"})") << qint64(1736063103) * 1000000;
    }

    void updatedAt()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, expectedUsec);
        QCOMPARE(RivoPrice::fromJson(parse(json)).updatedAt.usecSinceEpoch, expectedUsec);
    }

    // An unreadable stamp does not fail the read; the price gets the current time, as it does when
    // the key is absent.
    void unreadableUpdatedAtIsNow()
    {
        const Instant before = Instant::nowUtc();
        const RivoPrice p = RivoPrice::fromJson(parse(R"({"updated_at": "dün"})"));
        QVERIFY(before <= p.updatedAt && p.updatedAt <= Instant::nowUtc());
    }

    // Integer keys take JSON integers only, text keys texts only; anything else fails the read.
    void typeFailures_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("sort_order text") << QByteArray(R"({"sort_order": "3"})");
        // The JSON library stores 3.0 as a floating-point number although it is whole, and the
        // type decides, not the value. The same goes for 1e2 below.
        QTest::newRow("sort_order 3.0") << QByteArray(R"({"sort_order": 3.0})");
        QTest::newRow("sort_order exponent") << QByteArray(R"({"sort_order": 1e2})");
        QTest::newRow("sort_order boolean") << QByteArray(R"({"sort_order": true})");
        QTest::newRow("id text") << QByteArray(R"({"id": "7"})");
        QTest::newRow("id fraction") << QByteArray(R"({"id": 7.5})");
        // This is 2 to the power 64 minus 1. The JSON library still holds it as an unsigned
        // integer, but it exceeds the largest qint64, 9223372036854775807, so checking the type is
        // not enough without checking the range.
        QTest::newRow("id beyond 64 bits") << QByteArray(R"({"id": 18446744073709551615})");
        QTest::newRow("symbol number") << QByteArray(R"({"symbol": 5})");
        QTest::newRow("name boolean") << QByteArray(R"({"name": true})");
        QTest::newRow("category list") << QByteArray(R"({"category": ["ALTIN"]})");
        QTest::newRow("margin_type number") << QByteArray(R"({"margin_type": 1})");
        QTest::newRow("not an object") << QByteArray("[]");
    }

    void typeFailures()
    {
        QFETCH(QByteArray, json);
        // Another exception type fails the check, a parse error included.
        QVERIFY_THROWS_EXCEPTION(JsonTypeFailure, RivoPrice::fromJson(parse(json)));
    }

    void integerKeysAcceptNegativeAndNull()
    {
        // The JSON library keeps negative integers as signed and others as unsigned, so both kinds
        // must be accepted. Null leaves the id at 0.
        const RivoPrice p = RivoPrice::fromJson(parse(R"({"id": null, "sort_order": -4})"));
        QCOMPARE(p.id, qint64(0));
        QCOMPARE(p.sortOrder, qint64(-4));
    }

    void toJsonKeysAndForms()
    {
        RivoPrice p = RivoPrice::fromJson(parse(gramJson));
        // A whole number in a double field, to see whether the text keeps its ".0".
        p.buy = 2.0;
        // The extra 123 microseconds must show up as .000123, with six decimal places.
        p.updatedAt = Instant::fromUtcMicros(usecOf("2026-01-05T12:00:00Z") + 123);
        const Json json = p.toJson();

        std::vector<std::string> keys;
        for (auto it = json.begin(); it != json.end(); ++it)
            keys.push_back(it.key());
        // The order counts as well as the names. The unknown key extra from the input is not
        // carried over.
        const std::vector<std::string> expectedKeys{
            "id",         "symbol",      "name",       "category",   "buy",
            "sell",       "raw_buy",     "raw_sell",   "updated_at", "is_visible",
            "sort_order", "margin_type", "buy_margin", "sell_margin"};
        QCOMPARE(keys, expectedKeys);

        // Written without indentation, so the searches below can expect no blanks. The comma at
        // the end of each pattern marks the end of the number: "id":7, matches neither 7.0 nor 72.
        const std::string text = json.dump();
        QVERIFY2(text.find(R"("buy":2.0,)") != std::string::npos, text.c_str());
        // The input had the integer 2950, but the field is a double and is written as one, while
        // id and sort_order stay integers.
        QVERIFY2(text.find(R"("raw_buy":2950.0,)") != std::string::npos, text.c_str());
        QVERIFY2(text.find(R"("id":7,)") != std::string::npos, text.c_str());
        QVERIFY2(text.find(R"("sort_order":22,)") != std::string::npos, text.c_str());
        QCOMPARE(json["updated_at"].get<std::string>(), std::string("2026-01-05T12:00:00.000123Z"));
        QVERIFY(json["is_visible"] == Json(true));
        QVERIFY(json["margin_type"] == Json("fixed"));
        QCOMPARE(json["name"].get<std::string>(), std::string("Gram Altın"));
    }

    void toJsonWritesLocalTimeWithoutOffset()
    {
        RivoPrice p;
        p.updatedAt = Instant::nowLocal();
        const std::string stamp = p.toJson()["updated_at"].get<std::string>();
        // Three decimal places, and three more when there are microseconds beyond whole
        // milliseconds: a time ending in 250 microseconds gives 26 characters, one ending in 000
        // gives 23.
        QCOMPARE(stamp.size(), std::string("2026-01-05T12:00:00.000").size() +
                                   (p.updatedAt.usecSinceEpoch % 1000 ? 3 : 0));
        // Z would declare the local time to be UTC and shift it for whoever reads it.
        QVERIFY(stamp.back() != 'Z');
    }

    void toJsonReadsBack()
    {
        const RivoPrice p = RivoPrice::fromJson(parse(gramJson));
        // Equality also needs category, margin type and time stamp to be written in forms that
        // fromJson understands. Direction and priceChange are not among the written keys; they
        // match because both prices hold the starting values.
        QCOMPARE(RivoPrice::fromJson(p.toJson()), p);
    }

    void snapshotReadsEveryField()
    {
        // The second price has nothing but a symbol, so its time stamp is the moment of reading;
        // that is why it is not compared as a whole.
        const std::string text = std::string(R"({"prices": [)") + gramJson +
                                 R"(, {"symbol": "HAS"}], "updated_at": "2026-01-05T12:00:00+03:00",
            "is_stale": true, "source": "api2", "source_label": "Yedek", "price_count": 37,
            "refresh_age_seconds": 4})";
        const PricesResponse r = PricesResponse::fromJson(Json::parse(text));
        QCOMPARE(r.prices.size(), 2);
        // Elements of the list must read exactly as single prices do. This price can be compared
        // whole because gramJson has its own time stamp.
        QCOMPARE(r.prices[0], RivoPrice::fromJson(parse(gramJson)));
        QCOMPARE(r.prices[1].symbol, QStringLiteral("HAS"));
        // The offset is applied: 12:00 at +03:00 is 09:00Z.
        QCOMPARE(r.updatedAt.usecSinceEpoch, usecOf("2026-01-05T09:00:00Z"));
        QCOMPARE(r.isStale, true);
        QCOMPARE(r.source, QStringLiteral("api2"));
        QCOMPARE(r.sourceLabel, std::optional<QString>(QStringLiteral("Yedek")));
        QCOMPARE(r.priceCount, qint64(37)); // read as an unsigned JSON integer
        QCOMPARE(r.refreshAgeSeconds, std::optional<qint64>(4));
    }

    // hasLabel and hasAge say whether the optional is set at all, whatever its value.
    void snapshotDefaults_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("prices");
        QTest::addColumn<qint64>("priceCount");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("stale");
        QTest::addColumn<bool>("hasLabel");
        QTest::addColumn<bool>("hasAge");
        QTest::newRow("empty object")
            << QByteArray("{}") << 0 << qint64(0) << "api1" << false << false << false;
        QTest::newRow("nulls") << QByteArray(R"({"prices": null, "source": null,
            "source_label": null, "price_count": null, "refresh_age_seconds": null,
            "is_stale": null})")
                               << 0 << qint64(0) << "api1" << false << false << false;
        // Without price_count the length of the list is taken, here 12.
        QTest::newRow("count defaults to the list")
            << QByteArray(R"({"prices": [{},{},{},{},{},{},{},{},{},{},{},{}]})") << 12
            << qint64(12) << "api1" << false << false << false;
        // A count of 0 is a value, not an absence, so it stands although the list holds one price.
        QTest::newRow("server count wins") << QByteArray(R"({"prices": [{}], "price_count": 0})")
                                           << 1 << qint64(0) << "api1" << false << false << false;
        QTest::newRow("is_stale text is not true")
            << QByteArray(R"({"is_stale": "true"})") << 0 << qint64(0) << "api1" << false << false
            << false;
        // Stricter than is_visible, which does take 1 for true.
        QTest::newRow("is_stale 1 is not true") << QByteArray(R"({"is_stale": 1})") << 0
                                                << qint64(0) << "api1" << false << false << false;
        // Source is more lenient than the text keys of a price, where a number fails the read.
        QTest::newRow("source number in its text form")
            << QByteArray(R"({"source": 2})") << 0 << qint64(0) << "2" << false << false << false;
        // An empty label is present, unlike null; displaySourceLabel is what passes over it.
        QTest::newRow("empty label is kept") << QByteArray(R"({"source_label": ""})") << 0
                                             << qint64(0) << "api1" << false << true << false;
        // There is no range check on the age: a negative one still counts as present.
        QTest::newRow("negative age") << QByteArray(R"({"refresh_age_seconds": -3})") << 0
                                      << qint64(0) << "api1" << false << false << true;
    }

    void snapshotDefaults()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, prices);
        QFETCH(qint64, priceCount);
        QFETCH(QString, source);
        QFETCH(bool, stale);
        QFETCH(bool, hasLabel);
        QFETCH(bool, hasAge);
        const PricesResponse r = PricesResponse::fromJson(parse(json));
        QCOMPARE(r.prices.size(), prices);
        QCOMPARE(r.priceCount, priceCount);
        QCOMPARE(r.source, source);
        QCOMPARE(r.isStale, stale);
        QCOMPARE(r.sourceLabel.has_value(), hasLabel);
        QCOMPARE(r.refreshAgeSeconds.has_value(), hasAge);
    }

    void snapshotTypeFailures_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("prices object") << QByteArray(R"({"prices": {}})");
        QTest::newRow("prices text") << QByteArray(R"({"prices": "[]"})");
        QTest::newRow("element not an object") << QByteArray(R"({"prices": [{}, 1]})");
        // A null list reads as empty, but a null element is an error.
        QTest::newRow("element null") << QByteArray(R"({"prices": [null]})");
        // One unreadable price fails the whole snapshot; it is not dropped while the others are
        // kept.
        QTest::newRow("sort_order text in one price")
            << QByteArray(R"({"prices": [{"symbol": "GRAM"}, {"sort_order": "3"}]})");
        QTest::newRow("sort_order 3.0 in one price")
            << QByteArray(R"({"prices": [{"sort_order": 3.0}]})");
        QTest::newRow("price_count text") << QByteArray(R"({"price_count": "37"})");
        QTest::newRow("price_count double") << QByteArray(R"({"price_count": 37.0})");
        QTest::newRow("refresh_age_seconds double")
            << QByteArray(R"({"refresh_age_seconds": 1.5})");
        QTest::newRow("snapshot not an object") << QByteArray("[]");
    }

    void snapshotTypeFailures()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(JsonTypeFailure, PricesResponse::fromJson(parse(json)));
    }

    // A label that is not empty wins. Otherwise the source decides: exactly "api2" gives the
    // second name, and the other sources here, the empty one included, give the first.
    void displaySourceLabel_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("hasLabel");
        QTest::addColumn<QString>("expected");
        const QString one = QStringLiteral("API Kaynağı 1");
        const QString two = QStringLiteral("API Kaynağı 2");
        QTest::newRow("api1") << "api1" << QString() << false << one;
        QTest::newRow("api2") << "api2" << QString() << false << two;
        QTest::newRow("other source") << "harem" << QString() << false << one;
        QTest::newRow("api2 in capitals") << "API2" << QString() << false << one;
        QTest::newRow("empty source") << "" << QString() << false << one;
        QTest::newRow("empty label") << "api2"
                                     << "" << true << two;
        QTest::newRow("label wins") << "api2"
                                    << "Harem Altın" << true << "Harem Altın";
    }

    void displaySourceLabel()
    {
        QFETCH(QString, source);
        QFETCH(QString, label);
        QFETCH(bool, hasLabel);
        QFETCH(QString, expected);
        // Built directly, without JSON, so that source and label can be combined freely.
        PricesResponse r;
        r.source = source;
        // The label column cannot tell a missing label from an empty one, so the flag decides
        // whether the optional is set.
        if (hasLabel)
            r.sourceLabel = label;
        QCOMPARE(r.displaySourceLabel(), expected);
    }
};

// Reading and writing JSON needs no GUI, so the test runs without a display.
QTEST_GUILESS_MAIN(TstRivoPrice)
#include "tst_rivo_price.moc"
