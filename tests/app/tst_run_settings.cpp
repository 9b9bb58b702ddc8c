/*
 * Checks how the board's server settings are gathered from command-line flags, environment
 * variables, a user file, system files and built-in values. Most cases go through one table: each
 * row fills some of those places in a temporary folder tree, then names either the winning values
 * with their sources or the start of the error line. Each setting is looked up separately, so the
 * address and the key may come from different places. Further tests cover the board name, the
 * default folders and the program's own command line, which takes its folders from the real
 * process environment.
 */
#include "app/CommandLine.h"
#include "app/RunSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace
{
const QString kBuiltInBase = QStringLiteral("https://built.in/api");
const QString kBuiltInKey = QString(64, QLatin1Char('0'));
// Test keys in the accepted form, 64 lower-case hexadecimal characters.
const QString kKeyA = QString(64, QLatin1Char('a'));
const QString kKeyB = QString(64, QLatin1Char('b'));
const QString kKeyC = QString(64, QLatin1Char('c'));
const QString kKeyD = QString(64, QLatin1Char('d'));
// Marks a flag as not given in the table. An empty text could not do that, since it would be a
// flag given with an empty value.
const QString kNone = QStringLiteral("<none>");

// A settings folder tree of the test's own: the user's folder and two system folders.
struct ConfigTree {
    // Removed with the struct, so each test starts from an empty tree.
    QTemporaryDir dir;

    QString userFile() const
    {
        return dir.filePath(QStringLiteral("home/tavik-rivo/tavik-rivo.conf"));
    }
    QString systemFile(int n) const
    {
        return dir.filePath(QStringLiteral("sys%1/tavik-rivo/tavik-rivo.conf").arg(n));
    }
    void write(const QString &path, const QByteArray &text) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // On failure QVERIFY returns from this helper only: the test is marked as failed, but its
        // caller carries on. The macro also needs the function to stay void.
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is flushed and closed when it goes out of scope, before the settings are read.
        file.write(text);
    }
    QProcessEnvironment environment() const
    {
        // Starts empty instead of from the system environment, so settings of the machine running
        // the test cannot leak in.
        QProcessEnvironment env;
        // This folder is not created, so a lookup that went by HOME despite XDG_CONFIG_HOME would
        // find no file.
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("nohome")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("home")));
        // The order in the list is the order of precedence: sys1 comes before sys2.
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), dir.filePath(QStringLiteral("sys1")) +
                                                          QLatin1Char(':') +
                                                          dir.filePath(QStringLiteral("sys2")));
        return env;
    }
    // "USER", "SYS1", "SYS2" in an expected text stand for the files' paths.
    QString expand(QString text) const
    {
        // Replaces each occurrence, so expected texts must not use these three words for anything
        // else.
        return text.replace(QStringLiteral("USER"), userFile())
            .replace(QStringLiteral("SYS1"), systemFile(1))
            .replace(QStringLiteral("SYS2"), systemFile(2));
    }
};

// A null text leaves its line out, while an empty one writes the key with no value: conf("") gives
// "api_base = ". The two lines differ in their spacing around '=', so both forms get read.
QByteArray conf(const QString &apiBase, const QString &appKey = QString())
{
    QByteArray text = "# board settings\n";
    if (!apiBase.isNull())
        text += "api_base = " + apiBase.toUtf8() + "\n";
    if (!appKey.isNull())
        text += "app_key=" + appKey.toUtf8() + "\n";
    return text;
}
} // namespace

// Where the board's server settings come from, which one wins, and the one line a bad value
// stops the start with.
class TstRunSettings : public QObject
{
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<QString>("flagBase"); // kNone: not given
        QTest::addColumn<QString>("flagKey");
        QTest::addColumn<QString>("envBase"); // "" counts as unset
        QTest::addColumn<QString>("envKey");
        QTest::addColumn<QByteArray>("userConf"); // empty: no file
        QTest::addColumn<QByteArray>("sys1Conf");
        QTest::addColumn<QByteArray>("sys2Conf");
        // Either the error line, or "base|base source|key source".
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("expected");

        // Empty contents mean that read() does not create the file at all.
        const QByteArray none;
        QTest::newRow("nothing set: the built-in values")
            << kNone << kNone << ""
            << "" << none << none << none << "" << kBuiltInBase + "|yerleşik değer|yerleşik değer";
        QTest::newRow("system file over the built-in values")
            << kNone << kNone << ""
            << "" << none << conf("https://sys.example/api", kKeyA) << none << ""
            << "https://sys.example/api|SYS1|SYS1";
        // The first folder's file has no key, so the address comes from SYS1 and the key from
        // SYS2.
        QTest::newRow("first system folder over the second")
            << kNone << kNone << ""
            << "" << none << conf("https://one.example/api")
            << conf("https://two.example/api", kKeyB) << ""
            << "https://one.example/api|SYS1|SYS2";
        // The user's address wins although that file has no key, which then comes from SYS1. The
        // trailing slash of "/api/" is dropped in the result.
        QTest::newRow("user file over the system file, key by key")
            << kNone << kNone << ""
            << "" << conf("https://user.example/api/") << conf("https://sys.example/api", kKeyA)
            << none << ""
            << "https://user.example/api|USER|SYS1";
        QTest::newRow("environment over the files")
            << kNone << kNone << "https://env.example/api" << kKeyC
            << conf("https://user.example/api", kKeyA) << none << none << ""
            << "https://env.example/api|TAVIK_RIVO_API_BASE|TAVIK_RIVO_APP_KEY";
        // Plain http is accepted here because the host is the loopback address.
        QTest::newRow("command line over everything")
            << "http://127.0.0.1:8080/api" << kKeyD << "https://env.example/api" << kKeyC
            << conf("https://user.example/api", kKeyA) << conf("https://sys.example/api", kKeyB)
            << none << ""
            << "http://127.0.0.1:8080/api|--api-base|--app-key";
        // The section heading and the carriage returns must not end up in a key or value. The file
        // sets no key, so that one stays built in.
        QTest::newRow("plain http to this machine, QSettings heading, CRLF")
            << kNone << kNone << ""
            << "" << QByteArray("[General]\r\napi_base=http://[::1]:9/api\r\n") << none << none
            << ""
            << "http://[::1]:9/api|USER|yerleşik değer";

        // Bad values, each from another place: the line names the place and the key.
        QTest::newRow("plain http to another host in the system file")
            << kNone << kNone << ""
            << "" << none << conf("http://fiyat.example/api") << none
            << "SYS1: api_base geçersiz (\"http://fiyat.example/api\"); /api ile biten bir https "
               "adresi yazın, ör. https://fiyat.ornek.com.tr/api."
            << "";
        QTest::newRow("path other than /api in the user file")
            << kNone << kNone << ""
            << "" << conf("https://fiyat.example/v2") << none << none
            << "USER: api_base geçersiz (\"https://fiyat.example/v2\")"
            << "";
        // A key present without a value is an error in a file, unlike an empty environment
        // variable, which is passed over.
        QTest::newRow("empty api_base")
            << kNone << kNone << ""
            << "" << conf("") << none << none << "USER: api_base geçersiz (\"\")"
            << "";
        QTest::newRow("query in the flag")
            << "https://fiyat.example/api?x=1" << kNone << ""
            << "" << none << none << none << "--api-base: api_base geçersiz"
            << "";
        QTest::newRow("user name in the variable")
            << kNone << kNone << "https://u:p@fiyat.example/api"
            << "" << none << none << none
            << "TAVIK_RIVO_API_BASE ortam değişkeni: api_base geçersiz"
            << "";
        // The message gives only the length, 6 for "abc123", so that a key does not show up in
        // logs or on screen.
        QTest::newRow("short key in the system file, not echoed")
            << kNone << kNone << ""
            << "" << none << conf(QString(), "abc123") << none
            << "SYS1: app_key geçersiz (6 karakter); sunucudaki /etc/rivo-server/env dosyasının "
               "RIVO_APP_KEY değerini (64 küçük onaltılık karakter) yazın."
            << "";
        // The length is right at 64, so only the letter case can be the reason for the refusal.
        QTest::newRow("upper-case key in the variable")
            << kNone << kNone << "" << kKeyA.toUpper() << none << none << none
            << "TAVIK_RIVO_APP_KEY ortam değişkeni: app_key geçersiz (64 karakter)"
            << "";
        // One character more than the 64 allowed, each of them a valid digit.
        QTest::newRow("key of 65 characters on the command line")
            << kNone << kKeyA + "a"
            << ""
            << "" << none << none << none << "--app-key: app_key geçersiz (65 karakter)"
            << "";

        // Malformed files stop the start even where another file would win.
        QTest::newRow("line without '=' in a shadowed system file")
            << kNone << kNone << ""
            << "" << conf("https://user.example/api", kKeyA) << none
            << QByteArray("api_base https://x/api\n")
            << "SYS2, satır 1: \"anahtar = değer\" biçiminde değil"
            << "";
        QTest::newRow("misspelt key")
            << kNone << kNone << ""
            << "" << QByteArray("\n# x\napi-base = https://x/api\n") << none << none
            << "USER, satır 3: bilinmeyen anahtar \"api-base\""
            << "";
        // 71680 bytes of '#' form one long comment, which would be valid in a small file. The size
        // alone is refused.
        QTest::newRow("oversized file")
            << kNone << kNone << ""
            << "" << QByteArray(70 * 1024, '#') << none << none << "USER çok büyük"
            << "";
    }
    // Builds the files and inputs of a row, reads the settings once and then checks either the
    // error line or the winning values.
    void read()
    {
        QFETCH(QString, flagBase);
        QFETCH(QString, flagKey);
        QFETCH(QString, envBase);
        QFETCH(QString, envKey);
        QFETCH(QByteArray, userConf);
        QFETCH(QByteArray, sys1Conf);
        QFETCH(QByteArray, sys2Conf);
        QFETCH(QString, error);
        QFETCH(QString, expected);

        ConfigTree tree;
        QVERIFY(tree.dir.isValid());
        if (!userConf.isEmpty())
            tree.write(tree.userFile(), userConf);
        if (!sys1Conf.isEmpty())
            tree.write(tree.systemFile(1), sys1Conf);
        if (!sys2Conf.isEmpty())
            tree.write(tree.systemFile(2), sys2Conf);

        RunSettings::Inputs inputs;
        // Flags are left unset for the marker, so the lookup moves on to the next place.
        if (flagBase != kNone)
            inputs.apiBaseFlag = flagBase;
        if (flagKey != kNone)
            inputs.appKeyFlag = flagKey;
        inputs.environment = tree.environment();
        // Both variables are inserted even when empty, which tests that an empty variable counts
        // as unset.
        inputs.environment.insert(QStringLiteral("TAVIK_RIVO_API_BASE"), envBase);
        inputs.environment.insert(QStringLiteral("TAVIK_RIVO_APP_KEY"), envKey);
        inputs.builtInApiBase = kBuiltInBase;
        inputs.builtInAppKey = kBuiltInKey;

        QString line;
        const std::optional<RunSettings> settings = RunSettings::read(inputs, &line);
        if (!error.isEmpty()) {
            QVERIFY(!settings);
            // Only the start is compared, so a row may leave out the rest of a long message.
            QVERIFY2(line.startsWith(tree.expand(error)), qPrintable(line));
            QVERIFY(!line.contains(QLatin1Char('\n')));
            // The row with 65 characters is kKeyA plus one letter, so a message that echoed it
            // would fail here.
            QVERIFY(!line.contains(kKeyA));
            return;
        }
        QVERIFY2(settings, qPrintable(line));
        // The parts are the address, its source and the key's source. Placeholders are expanded
        // first, so a source can be compared with a real path.
        const QStringList parts = tree.expand(expected).split(QLatin1Char('|'));
        QCOMPARE(settings->apiBase().value, parts.at(0));
        QCOMPARE(settings->apiBase().source, parts.at(1));
        QCOMPARE(settings->appKey().source, parts.at(2));
        // The key and where it came from, shortened, for --help and --check.
        QVERIFY(settings->describe().contains(QStringLiteral("(kaynak: %1)").arg(parts.at(2))));
        // The description may show a shortened key, but not the whole of it.
        QVERIFY(!settings->describe().contains(settings->appKey().value));
    }

    void boardNameFromTheFileOrTheFlag()
    {
        ConfigTree tree;
        QVERIFY(tree.dir.isValid());
        // Spaces around the value are trimmed and the one inside is kept, giving "Vitrin TV".
        tree.write(tree.userFile(), "board_name =  Vitrin TV \n");
        RunSettings::Inputs inputs;
        inputs.environment = tree.environment();
        inputs.builtInApiBase = kBuiltInBase;
        inputs.builtInAppKey = kBuiltInKey;
        QString line;
        auto settings = RunSettings::read(inputs, &line);
        QVERIFY2(settings, qPrintable(line));
        QCOMPARE(settings->boardName().value, QStringLiteral("Vitrin TV"));
        QCOMPARE(settings->boardName().source, tree.expand(QStringLiteral("USER")));

        // The file stays in place, so this shows the flag winning over it.
        inputs.boardNameFlag = QStringLiteral("Tezgâh");
        settings = RunSettings::read(inputs, &line);
        QVERIFY2(settings, qPrintable(line));
        QCOMPARE(settings->boardName().value, QStringLiteral("Tezgâh"));
        // One name is too long at 65 characters, the other holds a control character. The file
        // still has a good name, but a bad flag stops the read and does not fall back to it.
        for (const QString &bad : {QString(65, QLatin1Char('a')), QStringLiteral("a\tb")}) {
            inputs.boardNameFlag = bad;
            QVERIFY(!RunSettings::read(inputs, &line));
            QVERIFY2(line.startsWith(QStringLiteral("--board-name: board_name geçersiz")),
                     qPrintable(line));
        }
    }

    void defaultFolders()
    {
        // Without the XDG variables: ~/.config, then /etc/xdg; relative folders are ignored.
        QProcessEnvironment env;
        env.insert(QStringLiteral("HOME"), QStringLiteral("/home/vitrin"));
        // The list is in order of precedence, the user's file first.
        QCOMPARE(RunSettings::configFiles(env),
                 (QStringList{"/home/vitrin/.config/tavik-rivo/tavik-rivo.conf",
                              "/etc/xdg/tavik-rivo/tavik-rivo.conf"}));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("relative"));
        // "rel" is dropped and "/opt/xdg" kept. As the variable is set, /etc/xdg is no longer
        // added. The relative XDG_CONFIG_HOME falls back to ~/.config.
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), QStringLiteral("rel:/opt/xdg"));
        QCOMPARE(RunSettings::configFiles(env),
                 (QStringList{"/home/vitrin/.config/tavik-rivo/tavik-rivo.conf",
                              "/opt/xdg/tavik-rivo/tavik-rivo.conf"}));
    }

    void commandLineStopsOnABadFile()
    {
        // The program's own command line reads the same files: a bad system file is its error.
        ConfigTree tree;
        tree.write(tree.systemFile(1), conf("ftp://fiyat.example/api"));
        const QProcessEnvironment env = tree.environment();
        // parse() is given no environment, so the folders have to be set for the process itself.
        qputenv("XDG_CONFIG_HOME", env.value(QStringLiteral("XDG_CONFIG_HOME")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", env.value(QStringLiteral("XDG_CONFIG_DIRS")).toUtf8());

        CommandLine commandLine;
        QString error;
        QVERIFY(!commandLine.parse({"tavik-rivo"}, &error));
        QVERIFY2(error.startsWith(tree.systemFile(1) + QStringLiteral(": api_base geçersiz")),
                 qPrintable(error));
        // The help still shows, and so does what is wrong.
        QVERIFY(commandLine.parse({"tavik-rivo", "--help"}, &error));
        // A flag that overrides the bad value lets the program start.
        QVERIFY(commandLine.parse({"tavik-rivo", "--api-base", "https://ok.example/api"}, &error));
        // The file is still bad but well formed: its address is overridden, so it no longer
        // matters. A malformed line, as in the table above, would stop the start regardless.
        QCOMPARE(commandLine.config().apiBase, QStringLiteral("https://ok.example/api"));
        QCOMPARE(commandLine.runSettings()->apiBase().source, QStringLiteral("--api-base"));

        // The variables outlive this test while its folders do not, so they are cleared for
        // whatever runs next in the process.
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_CONFIG_DIRS");
    }
};

QTEST_GUILESS_MAIN(TstRunSettings)
#include "tst_run_settings.moc"
