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
    static Run run(const QStringList &arguments, bool withDisplay)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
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
};

QTEST_GUILESS_MAIN(TstStartup)
#include "tst_startup.moc"
