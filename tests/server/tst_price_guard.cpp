// The price guard on its own clock: which quotes of a script of readings it lets through, and
// which alerts it raises on the way.
#include "feeds/PriceGuard.h"

#include <QTest>

namespace
{
// Milliseconds. A fixed start keeps each row independent of the wall clock; a "tN" step adds N *
// 1000 to it.
constexpr qint64 kStart = 1'800'000'000'000;

// Splits "100/101" into buy 100 and sell 101. The slash is required because side 1 is read
// unchecked, and text that is no number becomes 0 instead of failing the row.
MarketQuote quoteOf(QStringView text)
{
    const auto sides = text.split(QLatin1Char('/'));
    return {sides.at(0).toDouble(), sides.at(1).toDouble()};
}
} // namespace

class TstPriceGuard : public QObject
{
    Q_OBJECT

private slots:
    // A script of steps: "F BUY/SELL [OTHER ...] ok|held" is a reading of feed F for GRAM with
    // the other providers' quotes in brackets; a quote let through is then served. "tN" lets N
    // seconds pass. The events are the alerts raised by the whole script, in order.
    void script_data()
    {
        QTest::addColumn<QString>("settings"); // max_move_percent confirm_polls [GRAM limit]
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("events");

        const QStringList none;
        const QStringList suspect{QStringLiteral("feed_suspect")};
        const QStringList suspectConfirmed{QStringLiteral("feed_suspect"),
                                           QStringLiteral("feed_confirmed")};
        // 100 to 104 is 4 % and 104 down to 99.5 is about 4.3 %, both within 5 %. Each step is
        // judged against the quote served just before it.
        QTest::newRow("plausible moves") << "5 3"
                                         << "0 100/101 ok; 0 104/105 ok; 0 99.5/100.4 ok" << none;
        // The held reading is never served, so 100.2/101.1 is compared with 100/101 and passes; no
        // feed_confirmed follows.
        QTest::newRow("a glitch never served")
            << "5 3"
            << "0 100/101 ok; 0 10000/10100 held; 0 100.2/101.1 ok" << suspect;
        // Buy above sell. Four equal polls, one more than confirms a jump, still do not let it
        // through.
        QTest::newRow("crossed quote never served")
            << "5 3"
            << "0 100/101 ok; 0 101.5/101 held; 0 101.5/101 held; 0 101.5/101 held; "
               "0 101.5/101 held"
            << suspect;
        QTest::newRow("crossed even as the first quote") << "5 3"
                                                         << "0 102/101 held" << suspect;
        // 110, 110.3 and 110.1 count as the same level, so repetition needs nearness and not
        // equality; the third poll passes.
        QTest::newRow("a jump confirmed by repetition")
            << "5 3"
            << "0 100/101 ok; 0 110/111 held; 0 110.3/111 held; 0 110.1/111.2 ok"
            << suspectConfirmed;
        // 120 is about 9 % from 110, so it opens a new count and passes on its own third poll.
        // Both levels share one feed_suspect.
        QTest::newRow("a jump that does not repeat starts over")
            << "5 3"
            << "0 100/101 ok; 0 110/111 held; 0 120/121 held; 0 120/121 held; 0 120/121 ok"
            << suspectConfirmed;
        QTest::newRow("one poll confirms with confirm_polls 1")
            << "5 1"
            << "0 100/101 ok; 0 110/111 ok" << none;
        // 110 and 110.4 are under 0.4 % apart, which is enough to pass on the first poll without
        // an alert.
        QTest::newRow("a jump confirmed by the second provider")
            << "5 3"
            << "0 100/101 ok; 0 110/111 [110.4/111.3] ok" << none;
        QTest::newRow("a held jump the second provider later confirms")
            << "5 3"
            << "0 100/101 ok; 0 110/111 [100/101] held; 0 110/111 [110.2/111] ok"
            << suspectConfirmed;
        // 111/112 is about 0.9 % away and already counts as disagreement, though the move limit is
        // 5 %. Polls with a disagreeing provider add nothing to the count: only the last three,
        // without one, confirm the jump.
        QTest::newRow("no repetition serves a jump another provider disagrees with")
            << "5 3"
            << "0 100/101 ok; 0 110/111 [111/112] held; 0 110/111 [100/101] held; "
               "0 110/111 [100/101] held; 0 110/111 [100/101] held; 0 110/111 held; "
               "0 110/111 held; 0 110/111 ok"
            << suspectConfirmed;
        QTest::newRow("first quote without another provider")
            << "5 3"
            << "0 100/101 ok; 0 104/105 ok" << none;
        QTest::newRow("first quote agrees with the second provider")
            << "5 3"
            << "1 100/101 [100.3/101.2] ok" << none;
        // With nothing served yet, neither feed wins: each is held against the other, and the
        // product gets a single alert.
        QTest::newRow("first quote differs from the second provider")
            << "5 3"
            << "0 1000/1010 [100/101] held; 1 100/101 [1000/1010] held" << suspect;
        // 100 to 100.9 is 0.9 % and passes; 100.9 to 103 is about 2 %, over GRAM's 1 % though
        // under the general 5 %.
        QTest::newRow("a product's own limit")
            << "5 3 1"
            << "0 100/101 ok; 0 100.9/101.9 ok; 0 103/104 held" << suspect;
        // The hold at 599 s is silent and the one at 600 s alerts again, so the silent hold does
        // not extend the period.
        QTest::newRow("one feed_suspect per product in 10 minutes")
            << "5 3"
            << "0 100/101 ok; 0 200/201 held; 0 100/101 ok; t599; 0 200/201 held; "
               "0 100/101 ok; t1; 0 200/201 held"
            << QStringList{QStringLiteral("feed_suspect"), QStringLiteral("feed_suspect")};
    }
    void script()
    {
        QFETCH(QString, settings);
        QFETCH(QString, script);
        QFETCH(QStringList, events);

        const QStringList values = settings.split(QLatin1Char(' '));
        GuardSettings guard;
        guard.maxMovePercent = values.at(0).toDouble();
        guard.confirmPolls = values.at(1).toInt();
        if (values.size() > 2)
            guard.maxMoveBySymbol.insert(QStringLiteral("GRAM"), values.at(2).toDouble());
        qint64 now = kStart;
        // Two equal settings, as the scripts use feeds 0 and 1. The clock captures now by
        // reference, so a "tN" step moves the guard's time too.
        PriceGuard subject({guard, guard}, [&now] { return now; });
        const QString symbol = QStringLiteral("GRAM");

        QStringList raised;
        for (const QString &step : script.split(QStringLiteral("; "))) {
            if (step.startsWith(QLatin1Char('t'))) {
                now += step.mid(1).toLongLong() * 1000;
                continue;
            }
            // Feed and quote are taken from the front and the verdict from the back; whatever is
            // left are the bracketed quotes.
            QStringList parts = step.split(QLatin1Char(' '));
            const int feed = parts.takeFirst().toInt();
            const MarketQuote offered = quoteOf(parts.takeFirst());
            const bool expected = parts.takeLast() == QLatin1String("ok");
            std::vector<MarketQuote> others;
            for (const QString &other : std::as_const(parts))
                others.push_back(quoteOf(QStringView(other).mid(1, other.size() - 2)));

            // Asked before judge(), which counts the poll. The prediction must change nothing
            // itself, or the repetition rows would pass too early; an empty string means the quote
            // would pass.
            const QString prediction = subject.wouldHold(feed, symbol, offered, others);
            const bool passed = subject.judge(feed, symbol, offered, others);
            QVERIFY2(passed == expected, qPrintable(step));
            QCOMPARE(prediction.isEmpty(), passed);
            if (passed)
                subject.served(symbol, offered);
            // Emptied after each step, so that an event can be compared with the quote this step
            // offered.
            for (const PriceGuard::Event &event : subject.takeEvents()) {
                raised.append(event.name);
                QCOMPARE(event.symbol, symbol);
                QCOMPARE(event.held.buy, offered.buy);
                QVERIFY(!event.reason.isEmpty());
            }
        }
        QCOMPARE(raised, events);
    }

    // The suspect alert carries what is served and what is held, and why.
    void suspectNamesBothQuotes()
    {
        PriceGuard subject({GuardSettings()}, [] { return kStart; });
        QVERIFY(subject.judge(0, QStringLiteral("USDTRY"), {43.5, 43.6}, {}));
        subject.served(QStringLiteral("USDTRY"), {43.5, 43.6});
        QVERIFY(!subject.judge(0, QStringLiteral("USDTRY"), {4350, 4360}, {}));
        const std::vector<PriceGuard::Event> events = subject.takeEvents();
        QCOMPARE(events.size(), size_t(1));
        QVERIFY(events[0].served.has_value());
        QCOMPARE(events[0].served->sell, 43.6);
        QCOMPARE(events[0].held.sell, 4360.0);
        // 43.5 to 4350 is a rise of 99 times the old value, hence 9900 %. The 5 % is the limit of
        // default GuardSettings.
        QCOMPARE(events[0].reason, QStringLiteral("moved 9900.0 %, more than 5 %"));
    }
};

QTEST_GUILESS_MAIN(TstPriceGuard)
#include "tst_price_guard.moc"
