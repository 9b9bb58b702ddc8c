#include "ClosedPort.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The tavik-rivo executable itself: what it prints before any window exists.
class TstStartup : public QObject
{
    Q_OBJECT

    struct Run {
        int exitCode = -1;
        QString out;
        QString err;
    };

    // Runs the program with `arguments`; `withDisplay` false leaves it a display server it
    // cannot reach, as on a headless box.
    static Run run(const QStringList &arguments, bool withDisplay,
                   const QProcessEnvironment &extra = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(extra);
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   withDisplay ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(RIVO_APP_BINARY), arguments);
        Run result;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

private slots:
    void headlessOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")}
                                << QStringLiteral("Usage: ");
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << QStringLiteral("--api-base");
        QTest::newRow("--version")
            << QStringList{QStringLiteral("--version")} << QStringLiteral("tavik-rivo 1.");
    }

    void headlessOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        const Run result = run(arguments, false);
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.out.contains(expected), qPrintable(result.out + result.err));
    }

    // A start-up failure (here a local store folder that cannot exist, below a plain file) is
    // one readable line and exit status 1, not an abort.
    void startUpFailureIsOneLine()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("plain-file"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString dataDir = file + QStringLiteral("/store");
        const Run result = run({QStringLiteral("--data-dir"), dataDir, QStringLiteral("--api-base"),
                                QStringLiteral("http://127.0.0.1:9/api")},
                               true);
        QCOMPARE(result.exitCode, 1);
        const QStringList lines = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The renderer choice is logged once at start; everything else of ours is the failure.
        QStringList ours = lines.filter(QStringLiteral("tavik-rivo:"));
        ours.removeIf([](const QString &line) {
            return line.startsWith(QStringLiteral("tavik-rivo: renderer:"));
        });
        QCOMPARE(ours.size(), 1);
        QVERIFY2(ours.first().startsWith(QStringLiteral("tavik-rivo: cannot start: ")),
                 qPrintable(result.err));
        QVERIFY2(ours.first().contains(dataDir), qPrintable(result.err));
    }

    // The price check runs without a display through the program's own context: a server that
    // cannot be reached is the connection sentence naming its address, exit status 1, and the
    // data folder stays as it was (the check keeps its store in memory).
    void checkWithoutAServer()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString base = closedPortBase();
        const Run result = run({QStringLiteral("--check"), QStringLiteral("--api-base"), base,
                                QStringLiteral("--data-dir"), dir.path()},
                               false);
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.out, QString());
        QVERIFY2(result.err.contains(QStringLiteral("Sunucuya bağlanılamadı.\nAPI adresi: ") +
                                     base + QStringLiteral("\n(Doğru alan adı: 127.0.0.1)")),
                 qPrintable(result.err));
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // The server settings from the system's tavik-rivo.conf with no flag: --help names the file
    // they came from, and a bad value in it stops the board with one line naming file and key.
    void settingsFromTheSystemFile_data()
    {
        QTest::addColumn<QByteArray>("conf");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("expected"); // "FILE" stands for the file's path
        const QByteArray key = "app_key = " + QByteArray(64, 'e') + "\n";
        QTest::newRow("help names the file")
            << "api_base = https://fiyat.example/api\n" + key << QStringList{"--help"} << 0
            << "api_base = https://fiyat.example/api (kaynak: FILE)";
        QTest::newRow("bad base stops the check")
            << "api_base = http://fiyat.example/api\n" + key << QStringList{"--check"} << 2
            << "tavik-rivo: FILE: api_base geçersiz";
        QTest::newRow("bad key stops the window") << QByteArray("app_key = 1234\n") << QStringList{}
                                                  << 2 << "tavik-rivo: FILE: app_key geçersiz";
    }
    void settingsFromTheSystemFile()
    {
        QFETCH(QByteArray, conf);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("xdg/tavik-rivo")));
        const QString path = dir.filePath(QStringLiteral("xdg/tavik-rivo/tavik-rivo.conf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(conf);
        file.close();
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("home")));
        extra.insert(QStringLiteral("XDG_CONFIG_DIRS"), dir.filePath(QStringLiteral("xdg")));
        extra.insert(QStringLiteral("TAVIK_RIVO_API_BASE"), QString());
        extra.insert(QStringLiteral("TAVIK_RIVO_APP_KEY"), QString());

        const Run result = run(arguments, true, extra);
        QCOMPARE(result.exitCode, exitCode);
        const QString wanted = QString(expected).replace(QStringLiteral("FILE"), path);
        QVERIFY2((result.out + result.err).contains(wanted), qPrintable(result.out + result.err));
        if (exitCode != 0)
            QCOMPARE(
                result.err.split(QLatin1Char('\n')).filter(QStringLiteral("tavik-rivo:")).size(),
                1);
    }
};

QTEST_GUILESS_MAIN(TstStartup)
#include "tst_startup.moc"
