// The HTTP feed's mapping: the path reader, the number reader, the loader's refusals and the
// reading of one provider reply.
#include "FeedMapCases.h"
#include "core/ServerOptions.h"
#include "feeds/FeedMap.h"

#include <QDateTime>
#include <QTest>

#include <optional>

using Json = nlohmann::ordered_json;
using namespace FeedMapCases;

// Checks table by table how a provider's JSON reply becomes quotes, and which command lines may
// name such a feed. The tests climb from one path and one number text to a whole map read against
// a whole reply, so a fault low down tends to show in several of them. Refusals are compared as
// text, which ties the tables to the wording of the messages. A slot ending in _data fills the
// rows for the slot it is named after, and its column names must match the names fetched there.
// The tests share constant input but no changing state.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(FeedNumberFormat)

namespace
{
// Both the path reader and the whole-map test read this reply, so a change here moves expected
// values in both. It mixes shapes on purpose: one price is Turkish text and its partner a JSON
// number, and the third entry of "rates" is a list, not a record, so a selector that finds no
// match has to get past it without failing.
const char *kReply = R"({
    "data": {"GRAMALTIN": {"alis": "5.246,80", "satis": 5300.1}, "a.b": 1},
    "rates": [
        {"code": "EUR", "bid": 47.1, "ask": 47.3},
        {"code": "USD", "bid": 43.5, "ask": 43.6, "id": 7, "live": true},
        [1, 2, [3, 4]]
    ]
})";

// The line a refusal gives; "" when `read` was accepted.
template <typename Read> QString refusal(Read read)
{
    // Only FeedMapError counts as a refusal; any other exception leaves the helper and fails the
    // test. An accepted input gives a null string, so the callers' contains() check fails as long
    // as the expected message is not empty. An empty message would match anything.
    try {
        read();
    } catch (const FeedMapError &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}
} // namespace

// Qt Test finds the private slots through the meta-object and runs a test slot once per row of its
// _data slot. A helper added among these slots would be run as a test too, so shared helpers
// belong outside that section.
class TstFeedMap : public QObject
{
    Q_OBJECT

private slots:
    // Where a path leads in a reply: the JSON text of the value found, "" for nothing.
    void pathReader_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("path");
        // The result is compared as dumped JSON, so a text value keeps its quotes while a number
        // stands bare. That lets a row tell "43.6" the text from 43.6 the number.
        QTest::addColumn<QString>("found");
        const QString reply = QString::fromUtf8(kReply);
        QTest::newRow("dotted keys") << reply << "data.GRAMALTIN.alis"
                                     << "\"5.246,80\"";
        QTest::newRow("missing key") << reply << "data.GRAMALTIN.alış"
                                     << "";
        // Stepping by key into a text value finds nothing; it must not throw, because a provider
        // may change the shape of its reply at any time.
        QTest::newRow("key of a scalar") << reply << "data.GRAMALTIN.alis.x"
                                         << "";
        QTest::newRow("position") << reply << "rates[1].ask"
                                  << "43.6";
        // "rates" has three entries, at positions 0 to 2, so 3 is the first position beyond the
        // end.
        QTest::newRow("position past the end") << reply << "rates[3].ask"
                                               << "";
        // A position counts list entries only. An object keeps its members in order in this JSON
        // type, yet [0] must not pick the first member.
        QTest::newRow("position in an object") << reply << "data[0]"
                                               << "";
        // Traced: rates[2] is [1, 2, [3, 4]], its entry 2 is [3, 4], and entry 1 of that is 4.
        QTest::newRow("positions in a row") << reply << "rates[2][2][1]"
                                            << "4";
        QTest::newRow("text selector") << reply << "rates[code=USD].bid"
                                       << "43.5";
        // The record holds the integer 7 and the selector says 7.0, so the match has to be made on
        // the numeric value and not on the spelling.
        QTest::newRow("number selector") << reply << "rates[id=7.0].code"
                                         << "\"USD\"";
        QTest::newRow("true selector") << reply << "rates[live=true].code"
                                       << "\"USD\"";
        QTest::newRow("no record matches") << reply << "rates[code=GBP].bid"
                                           << "";
        QTest::newRow("selector is case-exact") << reply << "rates[code=usd].bid"
                                                << "";
        QTest::newRow("selector on an object") << reply << "data[code=USD]"
                                               << "";
        // When the reply itself is a list there is no key to start from, so a path may open with a
        // bracket.
        QTest::newRow("list at the top") << R"([{"alis": 1}, {"alis": 2}])"
                                         << "[1].alis"
                                         << "2";
        QTest::newRow("selector at the top") << R"([{"kod": "GRAM", "alis": 9}])"
                                             << "[kod=GRAM].alis"
                                             << "9";

        // The quoted-key rows come from the shared case tables and all run against one document,
        // kQuotedKeys, instead of the reply above.
        const QString quoted = QString::fromUtf8(kQuotedKeys);
        for (const auto &row : kQuotedPaths)
            QTest::newRow(row.name)
                << quoted << QString::fromUtf8(row.path) << QString::fromUtf8(row.result);
    }
    void pathReader()
    {
        QFETCH(QString, document);
        QFETCH(QString, path);
        QFETCH(QString, found);
        // The document is kept in a named variable because resolve() hands back a pointer, which
        // is still read on the later lines. The parsed path is a temporary that is gone by then,
        // so the result must not depend on it.
        const Json doc = Json::parse(document.toStdString());
        const Json *value = FeedPath::parse(path).resolve(doc);
        // A null pointer means nothing was found. It becomes a null QString, which compares equal
        // to the "" in the table; a JSON null that was found would dump as "null" and stay
        // distinct.
        QCOMPARE(value ? QString::fromStdString(value->dump()) : QString(), found);
    }

    // A path that can never match is refused with a line that names it and the fault.
    void pathRefusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        for (const auto &row : kPathRefusals)
            QTest::newRow(row.name) << QString::fromUtf8(row.path) << QString::fromUtf8(row.result);
        // One step over the limit. In 65 one-letter keys joined by dots, key n starts at column 2n
        // - 1, counted from 1, so the 65th starts at column 129, the one the message must name.
        QTest::newRow("too deep") << QStringList(65, QStringLiteral("a")).join(QLatin1Char('.'))
                                  << "more than 64 steps at column 129";
    }
    void pathRefusals()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        // The parsed path is dropped, since the refusal has to come from parse() itself, before
        // any reply is seen.
        const QString refused = refusal([&] { FeedPath::parse(path); });
        QVERIFY2(refused.contains(message), qPrintable(refused));
    }

    // A number text is read, or refused with the words the reply's log line gives.
    void numberReader_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<FeedNumberFormat>("format");
        // The optional and the format enum can be table columns because both are declared as
        // metatypes at the top; an empty optional stands for a refused text.
        QTest::addColumn<std::optional<double>>("number");
        QTest::addColumn<QString>("why");
        const auto a = FeedNumberFormat::automatic;
        const auto tr = FeedNumberFormat::turkish;
        const auto en = FeedNumberFormat::english;
        // Under the automatic format the rows expect this: with both marks present the last one is
        // the decimal mark, so "5.246,80" and "5,246.80" both give 5246.8. A mark that repeats
        // groups thousands, so "1.234.567" is 1234567. A single mark before exactly three digits
        // could be either and is refused, unless the digits in front cannot be a group: "0,246" is
        // 0.246 and "1234.567" is 1234.567.
        const struct {
            const char *name, *json;
            FeedNumberFormat format;
            std::optional<double> number;
            // Most refusals share this reason, so a row spells one out only when it differs.
            // Accepted rows carry the default as well, and it is dropped when the rows are added.
            const char *why = "is not a number";
        } rows[] = {
            {"json number", "5246.8", tr, 5246.8},
            {"json integer", "43", a, 43.0},
            {"turkish text", "\"5.246,80\"", a, 5246.8},
            {"plain text", "\"5246.80\"", a, 5246.8},
            {"decimal comma", "\"5246,80\"", a, 5246.8},
            {"english grouping", "\"5,246.80\"", a, 5246.8},
            {"dot groups only", "\"1.234.567\"", a, 1234567.0},
            {"comma groups only", "\"1,234,567\"", a, 1234567.0},
            {"one dot before three digits is ambiguous", "\"5.246\"", a, std::nullopt,
             "has an ambiguous decimal mark: set \"number_format\" to \"tr\" if it means 5246, "
             "or to \"en\" if it means 5.246"},
            {"one comma before three digits is ambiguous", "\"43,500\"", a, std::nullopt,
             "has an ambiguous decimal mark: set \"number_format\" to \"tr\" if it means 43.5, "
             "or to \"en\" if it means 43500"},
            {"ambiguous behind a sign", "\"₺5.246\"", a, std::nullopt,
             "has an ambiguous decimal mark"},
            {"a lone 0 is no group", "\"0,246\"", a, 0.246},
            {"four digits are no group", "\"1234.567\"", a, 1234.567},
            {"four decimals", "\"43,5010\"", a, 43.501},
            {"one dot in tr groups", "\"5.246\"", tr, 5246.0},
            {"one dot in en is the mark", "\"5.246\"", en, 5.246},
            {"tr decimal", "\"43,5\"", tr, 43.5},
            {"en grouping", "\"5,246.8\"", en, 5246.8},
            {"spaces around", "\" 43,60 \"", a, 43.6},
            {"negative text", "\"-1,5\"", a, -1.5},
            {"lira sign", "\"₺5.246,80\"", a, 5246.8},
            {"dollar sign", "\"$3.957,67\"", a, 3957.67},
            {"percent before", "\"%0,32\"", a, 0.32},
            {"percent after", "\"0.32%\"", a, 0.32},
            {"negative percent", "\"%-0,32\"", a, -0.32},
            {"minus before the sign", "\"-%0,32\"", a, -0.32},
            {"euro after a space", "\"43,50 €\"", a, 43.5},
            {"pound sign", "\"£55,10\"", a, 55.1},
            {"sign and a no-break space", "\"₺\u00a05.246,80\"", a, 5246.8},
            {"TL after", "\"3.957,67 TL\"", a, 3957.67},
            {"TL without a space", "\"3.957,67TL\"", tr, 3957.67},
            {"two signs", "\"₺5.246,80 TL\"", a, std::nullopt},
            {"sign inside", "\"5.246₺,80\"", a, std::nullopt},
            {"TL before", "\"TL 5.246,80\"", a, std::nullopt},
            {"tl in small letters", "\"5.246,80 tl\"", a, std::nullopt},
            {"another word", "\"5.246,80 USD\"", a, std::nullopt},
            {"a sign alone", "\"₺\"", a, std::nullopt},
            {"bad groups", "\"52.46,80\"", a, std::nullopt},
            {"two decimal marks", "\"1,2,3\"", a, std::nullopt},
            {"tr refuses a dot decimal", "\"5246.80\"", tr, std::nullopt},
            {"en refuses a comma decimal", "\"5246,80\"", en, std::nullopt},
            {"exponent", "\"1e5\"", a, std::nullopt},
            {"word", "\"yok\"", a, std::nullopt},
            {"empty text", "\"\"", a, std::nullopt},
            {"mark at the end", "\"5246,\"", a, std::nullopt},
            {"nan text", "\"nan\"", a, std::nullopt},
            {"null", "null", a, std::nullopt},
            {"true", "true", a, std::nullopt},
            {"object", "{\"v\": 1}", a, std::nullopt},
        };
        // An accepted number expects an empty reason, whatever its row holds in `why`.
        for (const auto &row : rows)
            QTest::newRow(row.name) << QString::fromUtf8(row.json) << row.format << row.number
                                    << (row.number ? QString() : QString::fromUtf8(row.why));
    }
    void numberReader()
    {
        QFETCH(QString, json);
        QFETCH(FeedNumberFormat, format);
        QFETCH(std::optional<double>, number);
        QFETCH(QString, why);
        QString said;
        // Comparing optionals uses plain equality, without the tolerance QCOMPARE gives two bare
        // doubles. The reader must therefore produce the very double the compiler makes of the
        // literal in the table.
        QCOMPARE(FeedNumber::read(Json::parse(json.toStdString()), format, &said), number);
        // A prefix is enough, so a row may leave out the advice that follows, as the one for
        // "₺5.246" does.
        QVERIFY2(said.startsWith(why), qPrintable(said));
        // Every text starts with "", so the prefix check alone would let an accepted number leave
        // a reason behind. This line closes that gap.
        QCOMPARE(said.isEmpty(), why.isEmpty());
    }

    // The provider shapes the README shows, each with its mapping as printed there: every
    // symbol is read, nothing is left with a problem.
    void providerShapes_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<QStringList>("quotes");
        // The expected quotes are one text, split at ';' into entries of symbol, buy and sell
        // separated by spaces. They must be listed in sorted order, because the test sorts what it
        // read before comparing.
        for (const Shape &shape : kShapes)
            QTest::newRow(shape.name) << QByteArray(shape.reply) << QByteArray(shape.map)
                                      << QString::fromUtf8(shape.quotes).split(QLatin1Char(';'));
    }
    void providerShapes()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, map);
        QFETCH(QStringList, quotes);
        const FeedReading reading =
            FeedMap::fromJson(map).read(Json::parse(reply.begin(), reply.end()));
        // Problems are compared first, so a failing shape reports the reason for a missing quote
        // and not merely a shorter list.
        QCOMPARE(reading.problems, (QHash<QString, QString>()));
        QStringList read;
        for (auto it = reading.quotes.begin(); it != reading.quotes.end(); ++it)
            read << QStringLiteral("%1 %2 %3").arg(it.key()).arg(it->buy).arg(it->sell);
        // Sorting makes the result independent of the order in which the container yields its
        // symbols.
        read.sort();
        QCOMPARE(read, quotes);
    }

    // An ambiguous text is not guessed: the product keeps no quote from it, and its problem
    // line says which format to choose.
    void ambiguousTextIsAProblem()
    {
        // No "number_format" is given, so the automatic rules apply. The sell text "5.300,10" is
        // readable by itself; the product must still be left out, as half a quote is no quote.
        const FeedMap map = FeedMap::fromJson(R"({"GRAM": {"buy": "g.alis", "sell": "g.satis"}})");
        const FeedReading reading =
            map.read(Json::parse(R"({"g": {"alis": "5.246", "satis": "5.300,10"}})"));
        QVERIFY(reading.quotes.isEmpty());
        // The line names the side, the text as received, its path and the reason. The two readings
        // follow from the dot: as a Turkish group mark it gives 5246, as an English decimal mark
        // 5.246.
        QCOMPARE(reading.problems.value(QStringLiteral("GRAM")),
                 QStringLiteral("buy: \"5.246\" at g.alis has an ambiguous decimal mark: set "
                                "\"number_format\" to \"tr\" if it means 5246, or to \"en\" if it "
                                "means 5.246"));
    }

    // The loader refuses a map it cannot use, with one line naming the fault.
    void mapRefusals_data()
    {
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<QString>("message");
        QTest::newRow("not json") << QByteArray("{") << "is not JSON";
        QTest::newRow("a list") << QByteArray("[]") << "is not a JSON object";
        // A setting does not count as a product, so a map holding nothing but settings is refused.
        QTest::newRow("no product")
            << QByteArray(R"({"interval_seconds": 2})") << "names no product";
        QTest::newRow("unknown symbol")
            << QByteArray(R"({"GRAMM": {"buy": "a", "sell": "b"}})") << "unknown symbol 'GRAMM'";
        QTest::newRow("no sell") << QByteArray(R"({"GRAM": {"buy": "a"}})")
                                 << "'GRAM' needs both a \"buy\" and a \"sell\" path";
        // A path of the wrong type gets the same message as a missing one, so the start of the
        // line is enough here.
        QTest::newRow("path not text")
            << QByteArray(R"({"GRAM": {"buy": "a", "sell": 3}})") << "'GRAM' needs both";
        QTest::newRow("unknown field")
            << QByteArray(R"({"GRAM": {"buy": "a", "sell": "b", "format": "tr"}})")
            << "'GRAM' has an unknown field 'format'";
        // Paths are parsed while the map loads. The path reader's own fault is passed on with the
        // product and side in front, so a bad path shows at start and not at the first poll.
        QTest::newRow("bad path")
            << QByteArray("{\"GRAM\": {\"buy\": \"a\", \"sell\": \"rates[code=USD\"}}")
            << "'GRAM' sell path 'rates[code=USD' has an unclosed '['";
        QTest::newRow("interval below a second")
            << QByteArray(R"({"GRAM": {"buy": "a", "sell": "b"}, "interval_seconds": 0.5})")
            << "\"interval_seconds\" needs a number of seconds from 1 to 3600";
        QTest::newRow("time-out too long")
            << QByteArray(R"({"GRAM": {"buy": "a", "sell": "b"}, "timeout_seconds": 61})")
            << "\"timeout_seconds\" needs a number of seconds from 1 to 60";
        QTest::newRow("unknown number format")
            << QByteArray(R"({"GRAM": {"buy": "a", "sell": "b"}, "number_format": "de"})")
            << "\"number_format\" is \"auto\", \"tr\" or \"en\"";
        // In the raw string \r\n stays a JSON escape, and the JSON parser turns it into a real
        // line break. Sent in a header value, a line break would end that header and start
        // another, so the loader must refuse it.
        QTest::newRow("header with a line break")
            << QByteArray(R"({"GRAM": {"buy": "a", "sell": "b"}, "headers": {"X-Key": "a\r\nb"}})")
            << "header 'X-Key' needs a text value";
        QTest::newRow("bad header name")
            << QByteArray(R"({"GRAM": {"buy": "a", "sell": "b"}, "headers": {"X Key": "k"}})")
            << "header name 'X Key' is not valid";
        // One byte over the limit, and all of it blanks. Parsed as JSON this would fail with "is
        // not JSON", so the expected message also requires the size check to come before the
        // parsing.
        QTest::newRow("too large")
            << QByteArray(FeedMap::maxFileBytes + 1, ' ') << "is larger than 256 KiB";
        QTest::newRow("time without its format")
            << QByteArray(R"({"GRAM": {"buy": "a", "sell": "b"}, "updated_at": "t"})")
            << "\"updated_at\" and \"updated_at_format\" go together";
        // The pattern is well formed but has no seconds. It is refused at load, where the message
        // can name the pattern.
        QTest::newRow("time format that reads no seconds")
            << QByteArray(R"({"GRAM": {"buy": "a", "sell": "b"}, "updated_at": "t",
                              "updated_at_format": "dd.MM.yyyy HH:mm"})")
            << "a date pattern that reads a date and a time to the second, not 'dd.MM.yyyy HH:mm'";
        QTest::newRow("bad time path")
            << QByteArray(R"({"GRAM": {"buy": "a", "sell": "b"}, "updated_at": "a..b",
                              "updated_at_format": "unix"})")
            << "\"updated_at\" path 'a..b' has an empty key";
        QTest::newRow("move limit of nothing")
            << QByteArray(R"({"GRAM": {"buy": "a", "sell": "b"}, "max_move_percent": 0})")
            << "\"max_move_percent\" needs a percentage from 0.1 to 1000";
        // A numeric text is not converted: limits must be JSON numbers, for a single product as
        // for the whole map.
        QTest::newRow("product's move limit as text")
            << QByteArray(R"({"GRAM": {"buy": "a", "sell": "b", "max_move_percent": "2"}})")
            << "'GRAM' max_move_percent needs a percentage from 0.1 to 1000";
        // 2.5 lies within 1 to 100, so this row tests the whole-number rule apart from the range.
        QTest::newRow("confirm polls of a fraction")
            << QByteArray(R"({"GRAM": {"buy": "a", "sell": "b"}, "confirm_polls": 2.5})")
            << "\"confirm_polls\" needs a whole number from 1 to 100";
    }
    void mapRefusals()
    {
        QFETCH(QByteArray, map);
        QFETCH(QString, message);
        const QString refused = refusal([&] { FeedMap::fromJson(map); });
        QVERIFY2(refused.contains(message), qPrintable(refused));
    }

    // The settings and their defaults; a reply read through the map gives the quotes it can and
    // says for each other product why not.
    void mapReadsOneReply()
    {
        const FeedMap defaults = FeedMap::fromJson(R"({"GRAM": {"buy": "a", "sell": "b"}})");
        // The map gives seconds and the accessors give milliseconds, so 2 in the second map below
        // must come back as 2000.
        QCOMPARE(defaults.intervalMs(), 1000);
        QCOMPARE(defaults.timeoutMs(), 5000);
        QCOMPARE(defaults.numberFormat(), FeedNumberFormat::automatic);
        QVERIFY(defaults.headers().isEmpty());

        // Two of the five products fail by design: the EURTRY buy path ends at the text "EUR", and
        // no record has the code GBP. HAS is read by position alone, with buy 1 from rates[2][0]
        // and sell 3 from rates[2][2][0]. The Turkish format applies to text only, so the JSON
        // number 5300.1 stays 5300.1.
        const FeedMap map = FeedMap::fromJson(R"({
            "GRAM": {"buy": "data.GRAMALTIN.alis", "sell": "data.GRAMALTIN.satis"},
            "USDTRY": {"buy": "rates[code=USD].bid", "sell": "rates[code=USD].ask"},
            "EURTRY": {"buy": "rates[code=EUR].code", "sell": "rates[code=EUR].ask"},
            "GBPTRY": {"buy": "rates[code=GBP].bid", "sell": "rates[code=GBP].ask"},
            "HAS": {"buy": "rates[2][0]", "sell": "rates[2][2][0]"},
            "headers": {"X-Api-Key": "k1"}, "interval_seconds": 2, "timeout_seconds": 3,
            "number_format": "tr"})");
        QCOMPARE(map.intervalMs(), 2000);
        QCOMPARE(map.timeoutMs(), 3000);
        QCOMPARE(map.numberFormat(), FeedNumberFormat::turkish);
        // value(0) gives an empty pair when there is no header, so a lost header fails the
        // comparison instead of reading past the end.
        QCOMPARE(map.headers().value(0), qMakePair(QByteArray("X-Api-Key"), QByteArray("k1")));

        const FeedReading reading = map.read(Json::parse(kReply));
        QCOMPARE(reading.quotes.size(), 3);
        // Looking up a missing symbol with value() gives a default quote, which cannot equal these
        // prices.
        QCOMPARE(reading.quotes.value(QStringLiteral("GRAM")).buy, 5246.8);
        QCOMPARE(reading.quotes.value(QStringLiteral("GRAM")).sell, 5300.1);
        QCOMPARE(reading.quotes.value(QStringLiteral("USDTRY")).sell, 43.6);
        QCOMPARE(reading.quotes.value(QStringLiteral("HAS")).sell, 3.0);
        // Both sides of GBPTRY lead nowhere, while EURTRY has a good sell price. In either case
        // the problem line speaks of the buy side, which is where the first fault lies.
        QCOMPARE(reading.problems.value(QStringLiteral("EURTRY")),
                 QStringLiteral("buy: \"EUR\" at rates[code=EUR].code is not a number"));
        QCOMPARE(reading.problems.value(QStringLiteral("GBPTRY")),
                 QStringLiteral("buy: nothing at rates[code=GBP].bid"));

        // "0,00" is a valid Turkish number, so the refusal comes from the later rule that a price
        // must be above zero. The reply has no "rates" either, which leaves the other products
        // without a quote and lets the next check ask for none at all.
        const FeedReading zero = map.read(Json::parse(R"({"data": {"GRAMALTIN":
            {"alis": "0,00", "satis": 1}}})"));
        QVERIFY(zero.quotes.isEmpty());
        QCOMPARE(zero.problems.value(QStringLiteral("GRAM")),
                 QStringLiteral("buy: \"0,00\" at data.GRAMALTIN.alis is not a positive number"));
    }

    // The guard's settings and their defaults.
    void guardSettings()
    {
        // The settings are copied out of a temporary map, so they stay usable after the map is
        // gone.
        const GuardSettings defaults =
            FeedMap::fromJson(R"({"GRAM": {"buy": "a", "sell": "b"}})").guard();
        QCOMPARE(defaults.maxMovePercent, 5.0);
        QCOMPARE(defaults.confirmPolls, 3);
        QVERIFY(defaults.enabled);
        const GuardSettings set = FeedMap::fromJson(R"({
            "GRAM": {"buy": "a", "sell": "b", "max_move_percent": 1.5},
            "USDTRY": {"buy": "c", "sell": "d"}, "max_move_percent": 8, "confirm_polls": 5})")
                                      .guard();
        // A product's own limit wins over the map's: GRAM keeps 1.5, while USDTRY names none and
        // takes 8.
        QCOMPARE(set.maxMoveFor(QStringLiteral("GRAM")), 1.5);
        QCOMPARE(set.maxMoveFor(QStringLiteral("USDTRY")), 8.0);
        QCOMPARE(set.confirmPolls, 5);
    }

    // The reply's own time in each format: UTC of what was read, "" when it is no time.
    void providerTime_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("utc");
        // 1800000000 seconds after the start of 1970 is 08:00 UTC on 15 January 2027, the moment
        // most rows spell in their own format.
        QTest::newRow("unix number")
            << "unix" << QByteArray("1800000000") << "2027-01-15T08:00:00.000Z";
        QTest::newRow("unix text")
            << "unix" << QByteArray(R"("1800000000")") << "2027-01-15T08:00:00.000Z";
        QTest::newRow("unix fraction")
            << "unix" << QByteArray("1800000000.25") << "2027-01-15T08:00:00.250Z";
        // Taken as seconds, this value would lie tens of thousands of years ahead. It must be
        // refused, not silently divided by 1000, so that a wrong unit in the map shows up.
        QTest::newRow("unix given in ms") << "unix" << QByteArray("1800000000000") << "";
        QTest::newRow("unix_ms") << "unix_ms" << QByteArray("1800000000123")
                                 << "2027-01-15T08:00:00.123Z";
        // The opposite mix-up: as milliseconds the value is about 21 days after the start of 1970,
        // too early to be a reply's time.
        QTest::newRow("unix_ms given in s") << "unix_ms" << QByteArray("1800000000") << "";
        QTest::newRow("unix word") << "unix" << QByteArray(R"("dün")") << "";
        QTest::newRow("iso with offset")
            << "iso8601" << QByteArray(R"("2027-01-15T11:00:00+03:00")")
            << "2027-01-15T08:00:00.000Z";
        QTest::newRow("iso in UTC")
            << "iso8601" << QByteArray(R"("2027-01-15T08:00:00.5Z")") << "2027-01-15T08:00:00.500Z";
        // With no offset in the text the clock time is taken as Istanbul's, three hours ahead of
        // UTC, so 11:00 becomes 08:00.
        QTest::newRow("iso without offset is Istanbul")
            << "iso8601" << QByteArray(R"("2027-01-15T11:00:00")") << "2027-01-15T08:00:00.000Z";
        QTest::newRow("iso of a number") << "iso8601" << QByteArray("1800000000") << "";
        QTest::newRow("pattern in Istanbul time")
            << "dd-MM-yyyy HH:mm:ss" << QByteArray(R"("15-01-2027 11:00:00")")
            << "2027-01-15T08:00:00.000Z";
        QTest::newRow("pattern not matched")
            << "dd-MM-yyyy HH:mm:ss" << QByteArray(R"("2027-01-15 11:00:00")") << "";
        // 86400 seconds is 2 January 1970. It is a readable number, so the refusal rests on the
        // lower bound for plausible times.
        QTest::newRow("before 2001") << "unix" << QByteArray("86400") << "";
        // The number is too large for a double. It is given as text because the JSON parser would
        // reject it as a bare number before the map saw it.
        QTest::newRow("not finite text") << "unix" << QByteArray(R"("1e400")") << "";
    }
    void providerTime()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, value);
        QFETCH(QString, utc);
        // The raw string stops just after an opening quote, and the format and closing quote are
        // appended. The format goes in unescaped, so a row must not hold a quote or a backslash in
        // it.
        const FeedMap map = FeedMap::fromJson(
            QByteArray(R"({"GRAM": {"buy": "p.b", "sell": "p.s"}, "updated_at": "meta.time",
                           "updated_at_format": ")") +
            format.toUtf8() + "\"}");
        // The value is pasted in as raw JSON, which is why rows with a text time carry their own
        // quotes.
        const FeedReading reading = map.read(Json::parse(
            R"({"p": {"b": 1, "s": 2}, "meta": {"time": )" + value.toStdString() + "}}"));
        // The quote is there in every row: an unreadable time is reported beside the quotes and
        // does not remove them from the reading.
        QCOMPARE(reading.quotes.size(), 1);
        QCOMPARE(reading.timeMs ? QDateTime::fromMSecsSinceEpoch(*reading.timeMs, Qt::UTC)
                                      .toString(Qt::ISODateWithMs)
                                : QString(),
                 utc);
        if (utc.isEmpty())
            QVERIFY(reading.timeProblem.contains(QStringLiteral("at meta.time is not a time of "
                                                                "the format ") +
                                                 format));

        // A time that is absent gets its own message, apart from a time that is present but
        // unreadable.
        const FeedReading missing = map.read(Json::parse(R"({"p": {"b": 1, "s": 2}})"));
        QCOMPARE(missing.timeProblem, QStringLiteral("no time at meta.time"));
    }

    // The feed's command line: an http(s) feed goes with its map; the map, the check and the CA
    // go with such a feed.
    void feedOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("https feed") << QStringList{"--feed",      "https://veri.example/v1?k=1",
                                                   "--feed-map",  "m.json",
                                                   "--feed-ca",   "ca.pem",
                                                   "--check-feed"}
                                    << "";
        QTest::newRow("http feed")
            << QStringList{"--feed", "http://127.0.0.1:8081/prices", "--feed-map", "m.json"} << "";
        QTest::newRow("no map") << QStringList{"--feed", "https://veri.example/v1"}
                                << "an http: or https: feed needs --feed-map";
        QTest::newRow("map with the file feed")
            << QStringList{"--feed", "file:/tmp/feed.json", "--feed-map", "m.json"}
            << "--feed-map and --check-feed go with an http: or https: feed";
        QTest::newRow("check with the simulated feed")
            << QStringList{"--check-feed"}
            << "--feed-map and --check-feed go with an http: or https: feed";
        QTest::newRow("CA for plain http")
            << QStringList{"--feed", "http://veri.example/", "--feed-map", "m.json", "--feed-ca",
                           "ca.pem"}
            << "--feed-ca goes with an https: feed";
        QTest::newRow("another scheme")
            << QStringList{"--feed", "ftp://veri.example/f.json", "--feed-map", "m.json"}
            << "--feed is 'simulated', 'file:PATH' or an http: or https: URL";
        // With a single slash the URL has a path but no host, so there is nothing to connect to;
        // it shares the message for unknown schemes.
        QTest::newRow("no host") << QStringList{"--feed", "http:/prices", "--feed-map", "m.json"}
                                 << "--feed is 'simulated', 'file:PATH' or an http: or https: URL";
        QTest::newRow("two feeds") << QStringList{"--feed",
                                                  "http://a.example/",
                                                  "--feed-map",
                                                  "m.json",
                                                  "--feed",
                                                  "https://b.example/",
                                                  "--feed-map",
                                                  "n.json",
                                                  "--feed-return-seconds",
                                                  "5"}
                                   << "";
        // No map is given either, yet the message is about the count. The limit on feeds must
        // therefore be checked before the pairing with maps.
        QTest::newRow("four feeds") << QStringList{"--feed", "http://a/", "--feed", "http://b/",
                                                   "--feed", "http://c/", "--feed", "http://d/"}
                                    << "--feed may be given at most 3 times";
        QTest::newRow("a map short")
            << QStringList{"--feed",     "http://a.example/",
                           "--feed",     "http://b.example/",
                           "--feed-map", "m.json"}
            << "--feed and --feed-map go in pairs (2 --feed, 1 --feed-map)";
        // Maps are missing here too, so the check on the kind of feed must also come before the
        // pairing check.
        QTest::newRow("a file feed beside a provider")
            << QStringList{"--feed", "http://a.example/", "--feed", "file:/tmp/f.json"}
            << "--feed given more than once takes http: or https: URLs only";
        QTest::newRow("return after no time")
            << QStringList{"--feed", "http://a.example/",     "--feed-map",
                           "m.json", "--feed-return-seconds", "0"}
            << "--feed-return-seconds needs a number from 1 to 3600";
    }
    void feedOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        // The program name goes first because the parser expects a full argument list, as a
        // process receives it.
        const ServerOptions::Outcome outcome =
            ServerOptions::parse(QStringList{QStringLiteral("rivo-server")} + arguments);
        if (error.isEmpty()) {
            // QVERIFY2 leaves the slot when it fails, so the lines below can use the options
            // without a check of their own.
            QVERIFY2(outcome.options, qPrintable(outcome.text));
            QVERIFY(outcome.options->usesHttpFeed());
            // Every accepted row has to name m.json as its first map. For two feeds this also
            // shows that the maps keep the order of the command line.
            QCOMPARE(outcome.options->feedMaps.first(), QStringLiteral("m.json"));
            QCOMPARE(outcome.options->feeds.size(), outcome.options->feedMaps.size());
            return;
        }
        QVERIFY(!outcome.options);
        // Only the first line is compared, so the parser may add further text below the error.
        QCOMPARE(outcome.text.section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("rivo-server: ") + error);
    }
};

// Runs with a core application and no display, so the test works on a bare server. The moc output
// is included below because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TstFeedMap)
#include "tst_feed_map.moc"
