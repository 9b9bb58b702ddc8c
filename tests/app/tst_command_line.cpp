/*
 * Feeds argument lists to CommandLine::parse and checks the outcome of each: the returned flag,
 * the reason text, and the screenshot file, route and window size left in the object. parse_data
 * builds the table and Qt Test runs parse once per row, so a column added there needs a matching
 * QFETCH of the same name and type. Refused lines have their values checked too, which fixes what
 * the getters return after an error.
 */
#include "app/CommandLine.h"

#include <QTest>

// The command line as the program reads it: screenshot runs, window sizes and the usage errors.
class TstCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error"); // start of the reason; "" when the line is valid
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("route");
        // A default QSize is invalid (-1 by -1) and stands for "no size given", which differs from
        // a size of zero.
        QTest::addColumn<QSize>("windowSize");

        QTest::newRow("plain run") << QStringList{} << ""
                                   << ""
                                   << "/" << QSize();
        QTest::newRow("screenshot of the home screen")
            << QStringList{"--screenshot", "home.png"} << ""
            << "home.png"
            << "/" << QSize();
        // Mixes the "=" form with separate values. --api-base has to be accepted here, but no
        // column checks its value.
        QTest::newRow("screenshot of the showcase at TV size")
            << QStringList{"--screenshot=/tmp/v.png",
                           "--route",
                           "/vitrin",
                           "--window-size",
                           "1920x1080",
                           "--api-base",
                           "http://127.0.0.1:8080/api"}
            << ""
            << "/tmp/v.png"
            << "/vitrin" << QSize(1920, 1080);
        QTest::newRow("phone size") << QStringList{"--window-size", "390x844"} << ""
                                    << ""
                                    << "/" << QSize(390, 844);
        QTest::newRow("route without screenshot")
            << QStringList{"--route", "/vitrin"} << "--route goes with --screenshot"
            << ""
            << "/vitrin" << QSize();
        // The refused route is still reported by the getter: values are compared on failing rows
        // as well.
        QTest::newRow("unknown route") << QStringList{"--screenshot", "a.png", "--route", "/kasa"}
                                       << "--route takes one of /, /vitrin, /admin"
                                       << "a.png"
                                       << "/kasa" << QSize();
        QTest::newRow("screenshot without a file")
            << QStringList{"--screenshot"} << "Missing value after '--screenshot'."
            << ""
            << "/" << QSize();
        // An empty value counts as present, so the reason differs from the one for a missing value
        // above.
        QTest::newRow("empty file")
            << QStringList{"--screenshot", ""} << "--screenshot takes the PNG file"
            << ""
            << "/" << QSize();
        QTest::newRow("with the price check") << QStringList{"--check", "--screenshot", "a.png"}
                                              << "--screenshot and --check do not go together"
                                              << "a.png"
                                              << "/" << QSize();
        QTest::newRow("malformed size")
            << QStringList{"--screenshot", "a.png", "--window-size", "1920*1080"}
            << "--window-size takes WIDTHxHEIGHT"
            << "a.png"
            << "/" << QSize();
        // Zero is a readable number but no usable width, so it gets the same reason as malformed
        // text and leaves the size invalid.
        QTest::newRow("zero size")
            << QStringList{"--window-size", "0x844"} << "--window-size takes WIDTHxHEIGHT"
            << ""
            << "/" << QSize();
        QTest::newRow("unknown option")
            << QStringList{"--screen-shot", "a.png"} << "Unknown option 'screen-shot'."
            << ""
            << "/" << QSize();
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QFETCH(QString, file);
        QFETCH(QString, route);
        QFETCH(QSize, windowSize);

        CommandLine commandLine;
        QString reason;
        // The program name goes first, as in QCoreApplication::arguments(), so the rows list just
        // what follows it.
        const bool ok = commandLine.parse(QStringList{"tavik-rivo"} + arguments, &reason);
        QCOMPARE(ok, error.isEmpty());
        // Any text starts with "", so a valid row needs its own check that no reason was written.
        QVERIFY2(error.isEmpty() ? reason.isEmpty() : reason.startsWith(error), qPrintable(reason));
        QCOMPARE(commandLine.screenshotFile(), file);
        QCOMPARE(commandLine.screenshotRoute(), route);
        QCOMPARE(commandLine.windowSize(), windowSize);
    }
};

QTEST_GUILESS_MAIN(TstCommandLine)
#include "tst_command_line.moc"
