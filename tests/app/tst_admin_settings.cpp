// The admin settings page's view models against a scripted store server: the store profile
// form (filling, typing, checks, saving and its notices) and the TV-mode switch with its moves.

#include "ContextOptions.h"
#include "FakeStoreServer.h"
#include "RecordedSettingsScreen.h"
#include "TaskRunner.h"

#include "admin/AdminSettingsScreenModel.h"
#include "admin/AdminStoreProfileCardModel.h"
#include "model/StoreInfo.h"
#include "platform/TvFullscreen.h"
#include "state/context/AppContext.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace std::chrono_literals;
using Reply = FakeStoreServer::Reply;
using Card = AdminStoreProfileCardModel;
using Field = AdminStoreProfileCardModel::Field;

namespace
{
const QString kSettingsPath = QStringLiteral("/settings.php");
const QString kProfileKey = QStringLiteral("tg_store_profile");
const QString kSettingsKey = QStringLiteral("tg_app_settings");
// The server's settings, answered to the start-up read and to every save.
const QByteArray kServerSettings =
    R"({"success":true,"data":{"store_profile":{"tabela_adi":"SUNUCU KUYUMCU",)"
    R"("iban":"TR11 2222\nTR33 4444","iban_payment_warning":"","address":"Çarşı Sk. No:1",)"
    R"("phone_display":"0312 000 00 00"},"app_settings":{"tv_mode_enabled":false}}})";
const Reply kRefusal =
    FakeStoreServer::json(401, R"({"success":false,"message":"Oturum süresi doldu"})");

int row(Field field)
{
    return static_cast<int>(field);
}
} // namespace

class TstAdminSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeStoreServer> m_server;
    std::unique_ptr<AppContext> m_context;

    // A context whose start-up read got the server's settings; the later replies follow.
    void start(QList<Reply> laterReplies = {}, bool withToken = true)
    {
        m_server->script(kSettingsPath,
                         QList<Reply>{FakeStoreServer::json(200, kServerSettings)} + laterReplies);
        m_context =
            std::make_unique<AppContext>(contextOptions(m_server->baseUrl(), m_dir->path()));
        if (withToken)
            runTask(m_context->adminApi()->saveToken(QStringLiteral("tok")));
        QTRY_VERIFY(!m_context->storeProfile()->isLoading());
        QTRY_VERIFY(!m_context->appSettings()->isLoading());
    }

    std::unique_ptr<Card> card()
    {
        auto model = std::make_unique<Card>();
        model->setParts(m_context->parts());
        return model;
    }

    QList<FakeStoreServer::Request> saves() const
    {
        QList<FakeStoreServer::Request> puts;
        for (const auto &request : m_server->requestsTo(kSettingsPath))
            if (request.method == QLatin1String("PUT"))
                puts << request;
        return puts;
    }

    QString storedProfile() const
    {
        return m_context->store().value(kProfileKey).value_or(QString());
    }

    // The router over the products page with the settings page on top, on a view of `size`.
private slots:
    void initTestCase() { qputenv("TAVIK_RIVO_TOKEN_STORE", "file"); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<FakeStoreServer>();
    }

    void cleanup()
    {
        m_context.reset();
        m_server.reset();
    }

    // The fields show the loaded profile once: the IBANs normalised, an empty warning and
    // caption as their default texts. Later changes of the profile state leave typing alone.
    void fillsOnceAndKeepsTyping()
    {
        start();
        auto form = card();
        QCOMPARE(form->status(), AsyncValueBase::Status::Data);
        QCOMPARE(form->text(Field::SignName), QStringLiteral("SUNUCU KUYUMCU"));
        QCOMPARE(form->text(Field::Iban), QStringLiteral("TR112222\nTR334444"));
        QCOMPARE(form->text(Field::IbanPaymentWarning), StoreInfo::defaultPaymentWarning());
        QCOMPARE(form->text(Field::VitrinInstagramCaption), StoreInfo::defaultInstagramCaption());
        QCOMPARE(form->text(Field::Slogan), StoreInfo::slogan());
        QCOMPARE(form->paymentWarningPreview(), StoreInfo::defaultPaymentWarning());

        form->setFieldText(row(Field::SignName), QStringLiteral("YENİ AD"));
        form->setFieldText(row(Field::IbanPaymentWarning), QStringLiteral("  Açıklama yazın  "));
        QCOMPARE(form->paymentWarningPreview(), QStringLiteral("Açıklama yazın"));
        form->setFieldText(row(Field::IbanPaymentWarning), QStringLiteral("   "));
        QCOMPARE(form->paymentWarningPreview(), StoreInfo::defaultPaymentWarning());

        // Another screen saves a profile: the state changes, the typing stays.
        StoreProfile other = StoreProfile::defaults();
        runTask(m_context->storeProfile()->save(other));
        QCOMPARE(form->text(Field::SignName), QStringLiteral("YENİ AD"));
        QCOMPARE(form->index(row(Field::SignName)).data(Card::TextRole).toString(),
                 QStringLiteral("YENİ AD"));
    }

    // Spaces and tabs vanish from the IBAN field as they are typed or pasted, its line breaks
    // stay; a one-line field drops line breaks; the cursor keeps its place among the remaining
    // characters. Other fields keep spaces as typed.
    void input_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("cursorAfter");

        const int iban = row(Field::Iban);
        QTest::newRow("IBAN, typed space") << iban << "TR12 3456" << 5 << "TR123456" << 4;
        QTest::newRow("IBAN, tab and spaces") << iban << "TR12\t34  56" << 11 << "TR123456" << 8;
        QTest::newRow("IBAN, two on two lines")
            << iban << "TR12 3456\nTR98 7654" << 0 << "TR123456\nTR987654" << 0;
        QTest::newRow("IBAN, lower case kept while typing")
            << iban << "tr12 34" << 7 << "tr1234" << 6;
        QTest::newRow("holder name keeps spaces")
            << row(Field::TaxpayerName) << "TR12 3456" << 5 << "TR12 3456" << 5;
        QTest::newRow("one-line field, pasted lines")
            << row(Field::SignName) << "TAVİK\r\nRIVO" << 11 << "TAVİKRIVO" << 9;
        QTest::newRow("address keeps its lines")
            << row(Field::Address) << "Çarşı Sk.\nNo:1" << 3 << "Çarşı Sk.\nNo:1" << 3;
    }

    void input()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(int, cursor);
        QFETCH(QString, shown);
        QFETCH(int, cursorAfter);
        start();
        auto form = card();
        QCOMPARE(form->cursorAfterInput(field, typed, cursor), cursorAfter);
        form->setFieldText(field, typed);
        QCOMPARE(form->text(static_cast<Field>(field)), shown);
        QCOMPARE(form->index(field).data(Card::TextRole).toString(), shown);
    }

    // Each row: one field's text; the message under it after pressing save. Nothing is sent.
    void blankRequiredFieldsRefused_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");

        QTest::newRow("sign name cleared") << row(Field::SignName) << ""
                                           << "Tabela adı gerekli";
        QTest::newRow("sign name of spaces") << row(Field::SignName) << "   "
                                             << "Tabela adı gerekli";
        QTest::newRow("address of a line break") << row(Field::Address) << "\n"
                                                 << "Adres gerekli";
        QTest::newRow("phone cleared") << row(Field::Phone) << ""
                                       << "Telefon gerekli";
    }

    void blankRequiredFieldsRefused()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        start();
        auto form = card();
        form->setFieldText(row(Field::Iban), QString()); // not checked
        form->setFieldText(field, text);
        QSignalSpy notices(form.get(), &Card::notice);

        runTask(form->saveAsync());
        QCOMPARE(form->error(static_cast<Field>(field)), message);
        QCOMPARE(form->index(field).data(Card::ErrorRole).toString(), message);
        for (int other = 0; other < Card::fieldCount; ++other) {
            if (other != field)
                QCOMPARE(form->error(static_cast<Field>(other)), QString());
        }
        QCOMPARE(saves().size(), 0);
        QCOMPARE(notices.size(), 0);
        QVERIFY(!form->saving());

        // Fixed and saved again: the message goes.
        form->setFieldText(field, QStringLiteral("X"));
        runTask(form->saveAsync());
        QCOMPARE(form->error(static_cast<Field>(field)), QString());
        QCOMPARE(saves().size(), 1);
    }

    // A successful save sends the trimmed texts (IBAN normalised, the emptied warning empty),
    // stores them locally, and fills the fields again from the saved profile.
    void saveSucceeds()
    {
        start();
        auto form = card();
        form->setFieldText(row(Field::SignName), QStringLiteral("  YENİ KUYUMCU "));
        form->setFieldText(row(Field::Iban), QStringLiteral("tr12 3456\n\ntr98 7654"));
        form->setFieldText(row(Field::IbanPaymentWarning), QString());
        form->setFieldText(row(Field::Whatsapp), QStringLiteral(" "));
        QSignalSpy notices(form.get(), &Card::notice);
        QSignalSpy saving(form.get(), &Card::savingChanged);

        runTask(form->saveAsync());
        QCOMPARE(saves().size(), 1);
        const auto body = nlohmann::ordered_json::parse(saves().first().body.toStdString());
        QVERIFY(!body.contains("app_settings"));
        const auto &sent = body.at("store_profile");
        QCOMPARE(sent.at("tabela_adi").get<std::string>(), std::string("YENİ KUYUMCU"));
        QCOMPARE(sent.at("iban").get<std::string>(), std::string("TR123456\nTR987654"));
        QCOMPARE(sent.at("iban_payment_warning").get<std::string>(), std::string());
        QCOMPARE(sent.at("whatsapp").get<std::string>(), std::string());
        QCOMPARE(sent.at("vitrin_instagram_caption").get<std::string>(),
                 StoreInfo::defaultInstagramCaption().toStdString());

        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().at(0).toString(),
                 QStringLiteral("Mağaza bilgileri sunucuya kaydedildi"));
        QCOMPARE(notices.first().at(1).toInt(), 4000);
        QCOMPARE(saving.size(), 2);
        QVERIFY(storedProfile().contains(QStringLiteral("YENİ KUYUMCU")));
        QCOMPARE(m_context->storeProfile()->profile().signName(), QStringLiteral("YENİ KUYUMCU"));
        QCOMPARE(m_context->storeProfile()->profile().ibanPaymentWarning(), QString());

        // Filled again from what was saved.
        QCOMPARE(form->text(Field::SignName), QStringLiteral("YENİ KUYUMCU"));
        QCOMPARE(form->text(Field::Iban), QStringLiteral("TR123456\nTR987654"));
        QCOMPARE(form->text(Field::IbanPaymentWarning), StoreInfo::defaultPaymentWarning());
        QCOMPARE(form->text(Field::Whatsapp), QString());
    }

    // Each row: why the save fails and the notice after "Kayıt hatası: ". The state and the
    // local copy stay at the server's profile while the form keeps every character typed, so
    // that a second press (with a token, to a server that accepts) saves exactly that.
    void saveFails_data()
    {
        QTest::addColumn<bool>("withToken");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("sent");

        QTest::newRow("no stored token") << false << FakeStoreServer::json(200, kServerSettings)
                                         << "Ayarları kaydetmek için admin girişi gerekli" << 0;
        QTest::newRow("server refuses") << true << kRefusal << "Oturum süresi doldu" << 1;
        QTest::newRow("reply not JSON")
            << true << FakeStoreServer::json(502, "<html>Bad gateway</html>")
            << "Sunucunun yanıtı okunamadı" << 1;
    }

    void saveFails()
    {
        QFETCH(bool, withToken);
        QFETCH(Reply, reply);
        QFETCH(QString, message);
        QFETCH(int, sent);
        start({reply, FakeStoreServer::json(200, kServerSettings)}, withToken);
        const QString before = storedProfile();
        auto form = card();
        form->setFieldText(row(Field::SignName), QStringLiteral(" YAZILAN "));
        form->setFieldText(row(Field::Iban), QStringLiteral("tr12\n\ntr34"));
        const Card::Texts typed = [&form] {
            Card::Texts texts;
            for (int i = 0; i < Card::fieldCount; ++i)
                texts[i] = form->text(static_cast<Field>(i));
            return texts;
        }();
        QSignalSpy notices(form.get(), &Card::notice);

        runTask(form->saveAsync());
        QCOMPARE(saves().size(), sent);
        QCOMPARE(notices.size(), 1);
        const QString notice = notices.first().at(0).toString();
        QVERIFY2(notice.startsWith(QStringLiteral("Kayıt hatası: ") + message), qPrintable(notice));
        for (int i = 0; i < Card::fieldCount; ++i)
            QCOMPARE(form->text(static_cast<Field>(i)), typed.at(i));
        QCOMPARE(form->text(Field::Iban), QStringLiteral("tr12\n\ntr34"));
        QCOMPARE(m_context->storeProfile()->profile().signName(), QStringLiteral("SUNUCU KUYUMCU"));
        QCOMPARE(storedProfile(), before);
        QVERIFY(!form->saving());

        // A refusal with 401 has ended the session: log in again either way.
        runTask(m_context->adminApi()->saveToken(QStringLiteral("tok")));
        runTask(form->saveAsync());
        QCOMPARE(saves().size(), sent + 1);
        QCOMPARE(notices.last().at(0).toString(),
                 QStringLiteral("Mağaza bilgileri sunucuya kaydedildi"));
        const auto sentProfile =
            nlohmann::ordered_json::parse(saves().last().body.toStdString()).at("store_profile");
        QCOMPARE(sentProfile.at("tabela_adi").get<std::string>(), std::string("YAZILAN"));
        QCOMPARE(sentProfile.at("iban").get<std::string>(), std::string("TR12\nTR34"));
        QCOMPARE(m_context->storeProfile()->profile().signName(), QStringLiteral("YAZILAN"));
        QVERIFY(storedProfile().contains(QStringLiteral("YAZILAN")));
        QCOMPARE(form->text(Field::Iban), QStringLiteral("TR12\nTR34"));
    }

    // The card follows the profile state: a local copy that cannot be read is its failure text.
    void unreadableProfile()
    {
        m_server->script(kSettingsPath, {FakeStoreServer::json(500, "")});
        AppContext::Options options;
        options.config.apiBase = m_server->baseUrl();
        options.config.dataDir = m_dir->path();
        m_context = std::make_unique<AppContext>(std::move(options));
        m_context->store().setValue(kProfileKey, QStringLiteral("[1]"));
        auto form = card();
        QCOMPARE(form->status(), AsyncValueBase::Status::Loading);
        QTRY_COMPARE(form->status(), AsyncValueBase::Status::Error);
        QVERIFY(!form->errorText().isEmpty());
        runTask(form->saveAsync());
        QCOMPARE(saves().size(), 0);
    }

    // The switch is offered only where the view is large enough for the showcase.
    void switchOnlyOnLargeViews()
    {
        start();
        AdminSettingsScreenModel screen;
        screen.setParts(m_context->parts());
        QCOMPARE(screen.status(), AsyncValueBase::Status::Data);
        screen.setViewSize({390, 844});
        QVERIFY(!screen.supportsTvMode());
        screen.setViewSize({1280, 800});
        QVERIFY(screen.supportsTvMode());
    }

    // Each row: the switch's new position; the page stack and the window afterwards.
    void switchMoves_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<bool>("fullScreen");

        QTest::newRow("on: full screen and the showcase alone")
            << true << QStringList{"/vitrin"} << true;
        QTest::newRow("off: window and the products page alone")
            << false << QStringList{"/admin/products"} << false;
    }

    void switchMoves()
    {
        QFETCH(bool, enabled);
        QFETCH(QStringList, stack);
        QFETCH(bool, fullScreen);
        start();
        Router *router = openAdminSettingsPage(*m_context, {1280, 800});
        QCOMPARE(router->stack(), (QStringList{"/admin/products", "/admin/settings"}));
        RecordedSettingsScreen screen(*m_context, !enabled);
        QSignalSpy changes(screen.model.get(), &AdminSettingsScreenModel::settingsChanged);

        runTask(screen->setTvModeAsync(enabled));
        QVERIFY(changes.size() >= 1);
        QCOMPARE(screen->tvModeEnabled(), enabled);
        QCOMPARE(router->stack(), stack);
        QCOMPARE(screen.window->fullScreen, fullScreen);
        QCOMPARE(m_context->store().value(kSettingsKey).value_or(QString()),
                 enabled ? QStringLiteral(R"({"tv_mode_enabled":true})")
                         : QStringLiteral(R"({"tv_mode_enabled":false})"));
        const auto body = nlohmann::ordered_json::parse(saves().last().body.toStdString());
        QCOMPARE(QByteArray::fromStdString(body.dump()),
                 QByteArray(R"({"app_settings":{"tv_mode_enabled":)") +
                     (enabled ? "true" : "false") + "}}");
    }

    // A switch the server does not take is logged; the switch goes back to where it was, the
    // window and the pages stay, and the local copy keeps the old value.
    void switchFailureChangesNothingElse()
    {
        start({FakeStoreServer::json(403, R"({"success":false,"message":"Yetkisiz erişim"})")});
        Router *router = openAdminSettingsPage(*m_context, {1280, 800});
        const QString before = m_context->store().value(kSettingsKey).value();
        RecordedSettingsScreen screen(*m_context);

        QTest::ignoreMessage(QtWarningMsg, "TV modu kaydedilemedi: Yetkisiz erişim");
        runTask(screen->setTvModeAsync(true));
        QVERIFY(!screen->tvModeEnabled());
        QCOMPARE(router->stack(), (QStringList{"/admin/products", "/admin/settings"}));
        QVERIFY(screen.window->calls.isEmpty());
        QCOMPARE(m_context->store().value(kSettingsKey).value(), before);
    }

    // The page is gone before the server answered: the setting is saved, nothing moves.
    void pageGoneBeforeTheAnswer()
    {
        Reply slow = FakeStoreServer::json(200, kServerSettings);
        slow.delay = 200ms;
        start({slow});
        Router *router = openAdminSettingsPage(*m_context, {1280, 800});
        RecordedSettingsScreen screen(*m_context);

        screen->setTvMode(true);
        QTRY_COMPARE(saves().size(), 1);
        screen.model.reset();
        QTRY_COMPARE(m_context->store().value(kSettingsKey).value_or(QString()),
                     QStringLiteral(R"({"tv_mode_enabled":true})"));
        QTest::qWait(100);
        QVERIFY(screen.window->calls.isEmpty());
        QCOMPARE(router->stack(), (QStringList{"/admin/products", "/admin/settings"}));
    }

    // Back returns to the products page.
    void backReturnsToProducts()
    {
        start();
        Router *router = openAdminSettingsPage(*m_context, {390, 844});
        AdminSettingsScreenModel screen;
        screen.setParts(m_context->parts());
        screen.back();
        QCOMPARE(router->stack(), QStringList{"/admin/products"});
    }
};

QTEST_GUILESS_MAIN(TstAdminSettings)
#include "tst_admin_settings.moc"
