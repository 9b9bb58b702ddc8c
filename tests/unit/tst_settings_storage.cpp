/*
 * Checks how the app settings and the store profile are saved to and loaded from a key-value store
 * kept in an INI file. Each case starts from an empty store: init deletes the file and opens a new
 * one. The load tables put raw text under a storage's key and compare what load makes of it, while
 * the save cases reopen the file first, so that the values come from disk. In both storages an
 * absent or empty text gives the defaults, whereas text that is not a JSON object is a failure and
 * stays stored as it was.
 */
#include "client/AppSettingsStorage.h"
#include "client/IniKeyValueStore.h"
#include "client/StoreProfileStorage.h"
#include "model/JsonFailures.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using Json = nlohmann::ordered_json;

// Lets the type be a column of the test tables, where an empty optional means that the key is
// absent.
Q_DECLARE_METATYPE(std::optional<QString>)

// Both storages over the real INI store in a fresh folder.
class TestSettingsStorage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<IniKeyValueStore> m_store;

    QString storePath() const { return m_dir.filePath(QStringLiteral("store.ini")); }
    // The new store is built before the old one is destroyed, so a saved value must not depend on
    // the old object's destructor to reach the file.
    void reopen() { m_store = std::make_unique<IniKeyValueStore>(storePath()); }

private slots:
    // Qt Test calls this before each test function and again before each row of a table. The file
    // has to go before the store is opened, or the store could start with values of the previous
    // row.
    void init()
    {
        QFile::remove(storePath());
        reopen();
    }

    void appSettingsLoad_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("tvModeEnabled");

        QTest::newRow("nothing stored") << std::optional<QString>() << false << false;
        // The key exists here but holds an empty text. That is treated like an absent key, unlike
        // the blank text further down, which fails.
        QTest::newRow("empty text") << std::optional<QString>(QString()) << false << false;
        QTest::newRow("empty object") << std::optional<QString>("{}") << false << false;
        QTest::newRow("true") << std::optional<QString>(R"({"tv_mode_enabled":true})") << false
                              << true;
        QTest::newRow("true with spacing")
            << std::optional<QString>(R"( { "x": 1, "tv_mode_enabled" : true } )") << false << true;
        // Only the JSON boolean true switches the mode on. The text "true", the number 1 and null
        // all read as off, without a failure.
        QTest::newRow("string true")
            << std::optional<QString>(R"({"tv_mode_enabled":"true"})") << false << false;
        QTest::newRow("number one")
            << std::optional<QString>(R"({"tv_mode_enabled":1})") << false << false;
        QTest::newRow("null") << std::optional<QString>(R"({"tv_mode_enabled":null})") << false
                              << false;
        // An array or a bare string is readable JSON but not an object, and here it counts as a
        // format failure.
        QTest::newRow("array") << std::optional<QString>("[]") << true << false;
        QTest::newRow("string") << std::optional<QString>(R"("x")") << true << false;
        QTest::newRow("not JSON") << std::optional<QString>("{tv_mode_enabled") << true << false;
        QTest::newRow("blank") << std::optional<QString>("  ") << true << false;
        // The depth sits under a key that the settings do not use, yet the whole text is parsed,
        // so it still fails. The same goes for the number in the next row, even though the mode
        // beside it is valid.
        QTest::newRow("nested 60 000 deep")
            << std::optional<QString>(
                   QStringLiteral(R"({"x":%1%2})")
                       .arg(QString(60000, QLatin1Char('[')), QString(60000, QLatin1Char(']'))))
            << true << false;
        QTest::newRow("number out of range")
            << std::optional<QString>(R"({"x":1e400,"tv_mode_enabled":true})") << true << false;
    }

    void appSettingsLoad()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(bool, fails);
        QFETCH(bool, tvModeEnabled);

        // Without a stored text the key is not written at all, which keeps "nothing stored" apart
        // from "empty text".
        if (stored)
            m_store->setValue(QLatin1String(AppSettingsStorage::key), *stored);
        AppSettingsStorage storage(*m_store);
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(JsonFormatFailure, storage.load());
            // A failed load must not delete or replace the text it could not read.
            QCOMPARE(m_store->value(QLatin1String(AppSettingsStorage::key)), stored);
            return;
        }
        QCOMPARE(storage.load().tvModeEnabled(), tvModeEnabled);
    }

    void appSettingsSaveWritesCompactJsonAndPersists()
    {
        // The text is compared exactly, so the save must add no spaces and no further keys.
        AppSettingsStorage(*m_store).save(AppSettings(true));
        QCOMPARE(m_store->value(QLatin1String(AppSettingsStorage::key)),
                 std::optional<QString>(R"({"tv_mode_enabled":true})"));

        reopen();
        QCOMPARE(AppSettingsStorage(*m_store).load(), AppSettings(true));
        // Saving false over a stored true shows that the value is replaced and that off is kept as
        // well as on.
        AppSettingsStorage(*m_store).save(AppSettings(false));
        reopen();
        QCOMPARE(AppSettingsStorage(*m_store).load(), AppSettings(false));
    }

    void storeProfileLoad_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("signName");
        QTest::addColumn<QString>("address");

        const StoreProfile d = StoreProfile::defaults();
        QTest::newRow("nothing stored")
            << std::optional<QString>() << false << d.signName() << d.address();
        QTest::newRow("empty text")
            << std::optional<QString>(QString()) << false << d.signName() << d.address();
        QTest::newRow("empty object")
            << std::optional<QString>("{}") << false << d.signName() << d.address();
        // A name of spaces counts as missing, so the default takes its place.
        QTest::newRow("blank sign name filled") << std::optional<QString>(R"({"tabela_adi":"  "})")
                                                << false << d.signName() << d.address();
        // Given values stay, and the fields left out are filled from the defaults, which the test
        // function checks by filling the profile again.
        QTest::newRow("stored values kept")
            << std::optional<QString>(R"({"tabela_adi":"Altın Evi","address":"A Sk. No:1"})")
            << false << QStringLiteral("Altın Evi") << QStringLiteral("A Sk. No:1");
        QTest::newRow("array") << std::optional<QString>("[]") << true << QString() << QString();
        QTest::newRow("not JSON") << std::optional<QString>("{") << true << QString() << QString();
    }

    void storeProfileLoad()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(bool, fails);
        QFETCH(QString, signName);
        QFETCH(QString, address);

        if (stored)
            m_store->setValue(QLatin1String(StoreProfileStorage::key), *stored);
        StoreProfileStorage storage(*m_store);
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(JsonFormatFailure, storage.load());
            QCOMPARE(m_store->value(QLatin1String(StoreProfileStorage::key)), stored);
            return;
        }
        const StoreProfile profile = storage.load();
        QCOMPARE(profile.signName(), signName);
        QCOMPARE(profile.address(), address);
        // Filling a loaded profile once more must change nothing, so callers get it complete.
        QCOMPARE(profile, profile.withFilledDefaults());
        // The rows with the default name store no other field, so there the whole profile must
        // equal the defaults and not just the two fields in the table.
        if (signName == StoreProfile::defaults().signName())
            QCOMPARE(profile, StoreProfile::defaults());
    }

    void storeProfileSavedAsGivenAndReadBackFilled()
    {
        // Starts from complete defaults and then blanks two fields in different ways, one with
        // spaces and one with a null string. Both must be written as empty text.
        StoreProfile::Fields f = StoreProfile::defaults().fields();
        f.iban = QStringLiteral("   ");
        f.address = QString();
        f.signName = QStringLiteral("Altın Evi");
        StoreProfileStorage(*m_store).save(StoreProfile(f));

        const std::optional<QString> text = m_store->value(QLatin1String(StoreProfileStorage::key));
        QVERIFY(text);
        const Json json = Json::parse(text->toStdString());
        // All 13 fields are written, empty ones included, so none is left out for being blank.
        QCOMPARE(json.size(), std::size_t(13));
        QCOMPARE(json.at("iban").get<std::string>(), std::string());
        QCOMPARE(json.at("address").get<std::string>(), std::string());
        // The ordered JSON type keeps the keys in the order read, and dump without arguments adds
        // no spaces. Equal text therefore means that the save was compact.
        QCOMPARE(*text, QString::fromStdString(json.dump()));

        reopen();
        // The defaults come in at this point, on loading; the checks above showed that the file
        // itself holds empty text for these fields.
        const StoreProfile back = StoreProfileStorage(*m_store).load();
        QCOMPARE(back.iban(), QStringLiteral("TR123456789012345678901234"));
        QCOMPARE(back.address(), StoreProfile::defaults().address());
        QCOMPARE(back.signName(), QStringLiteral("Altın Evi"));
    }

    void storagesKeepToTheirOwnKeys()
    {
        // A key that belongs to neither storage. It must survive both saves, and each storage must
        // read back its own value after the other has written.
        m_store->setValue(QStringLiteral("admin_token"), QStringLiteral("t"));
        AppSettingsStorage(*m_store).save(AppSettings(true));
        StoreProfileStorage(*m_store).save(StoreProfile::defaults());
        QCOMPARE(m_store->value(QStringLiteral("admin_token")), std::optional<QString>("t"));
        QCOMPARE(AppSettingsStorage(*m_store).load(), AppSettings(true));
        QCOMPARE(StoreProfileStorage(*m_store).load(), StoreProfile::defaults());
    }
};

QTEST_GUILESS_MAIN(TestSettingsStorage)
#include "tst_settings_storage.moc"
