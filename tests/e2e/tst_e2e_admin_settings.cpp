// The admin settings page's models in the program's own application context against the real
// rivo-server binary: a store profile typed into the form reaches the next program's start-up
// sync (the home header's name, the IBAN sheet and the showcase's IBAN box), the TV switch reaches
// the server and opens the showcase alone on the page stack, and a changed password is the only one
// that logs in.

#include "E2eProgram.h"
#include "RecordedSettingsScreen.h"
#include "TaskRunner.h"

#include "admin/AdminChangePasswordCardModel.h"
#include "admin/AdminSettingsScreenModel.h"
#include "admin/AdminStoreProfileCardModel.h"
#include "boards/home/StoreContactFooterModel.h"
#include "boards/vitrin/VitrinScreenModel.h"
#include "platform/TvFullscreen.h"
#include "rivo_config.h"
#include "state/context/AppContext.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Field = AdminStoreProfileCardModel::Field;

namespace
{
const QString kFirstPassword = QStringLiteral("e2e-ilk-sifre");
const QString kNewPassword = QStringLiteral("e2e yeni şifre");

int row(Field field)
{
    return static_cast<int>(field);
}
} // namespace

class TstE2eAdminSettings : public QObject
{
    Q_OBJECT

    ServerProcess m_server;

private slots:
    void initTestCase()
    {
        QVERIFY2(startE2eServer(m_server, kFirstPassword), m_server.standardError());
    }

    void cleanupTestCase() { m_server.stop(); }

    // The sign name and two IBANs typed into the form (with spaces and in lower case) are what
    // the next program shows in its header and IBAN sheet.
    void profileReachesTheNextStart()
    {
        E2eProgram admin(m_server.base);
        QCOMPARE(admin.startAsAdmin(kFirstPassword), QString());

        AdminStoreProfileCardModel form;
        form.setParts(admin.context->parts());
        QCOMPARE(form.status(), AsyncValueBase::Status::Data);
        form.setFieldText(row(Field::SignName), QStringLiteral("  E2E KUYUMCU "));
        form.setFieldText(row(Field::Iban),
                          QStringLiteral("tr12 0006 1005 1978\ntr98 0001 0002 0003"));
        form.setFieldText(row(Field::IbanPaymentWarning), QString());
        QSignalSpy notices(&form, &AdminStoreProfileCardModel::notice);
        runTask(form.saveAsync());
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().at(0).toString(),
                 QStringLiteral("Mağaza bilgileri sunucuya kaydedildi"));
        QCOMPARE(form.text(Field::Iban), QStringLiteral("TR12000610051978\nTR98000100020003"));

        E2eProgram customer(m_server.base);
        QVERIFY(customer.ready());
        const StoreProfile profile = customer.context->storeProfile()->profile();
        QCOMPARE(profile.signName(), QStringLiteral("E2E KUYUMCU"));
        QCOMPARE(profile.displayIbanLines(), (QStringList{"TR12000610051978", "TR98000100020003"}));
        QCOMPARE(profile.displayIbanPaymentWarning(),
                 QStringLiteral("AÇIKLAMAYA ALTIN ALIM BEDELİ VE TC KİMLİK NUMARANIZI YAZINIZ"));
        const auto sheet = StoreContactFooterModel::ibanEntriesFor(profile);
        QCOMPARE(sheet.size(), 3);
        QCOMPARE(sheet.at(0).label, QStringLiteral("IBAN 1"));
        QCOMPARE(sheet.at(0).value, QStringLiteral("TR12000610051978"));
        QCOMPARE(sheet.at(1).value, QStringLiteral("TR98000100020003"));

        // The showcase of that program: the name over the board and the first IBAN in the QR
        // box, as a code and in groups of four, with the default payment warning under it.
        VitrinScreenModel vitrin;
        vitrin.setParts(customer.context->parts());
        QCOMPARE(vitrin.storeName(), QStringLiteral("E2E KUYUMCU"));
        const VitrinQrBarModel::Entry iban = vitrin.qrBar()->entryList().constLast();
        QCOMPARE(iban.data, QStringLiteral("TR12000610051978"));
        QCOMPARE(iban.subtitle, QStringLiteral("TR12 0006 1005 1978"));
        QCOMPARE(iban.warning, profile.displayIbanPaymentWarning());
    }

    // Switching TV mode on reaches the server, enters full screen and leaves the showcase alone
    // on the page stack; the next program on a large screen would start on it.
    void tvSwitchOpensTheShowcase()
    {
        E2eProgram admin(m_server.base);
        QCOMPARE(admin.startAsAdmin(kFirstPassword), QString());
        Router *router = openAdminSettingsPage(*admin.context, {1920, 1080});
        QCOMPARE(router->stack(), (QStringList{"/admin/products", "/admin/settings"}));

        RecordedSettingsScreen screen(*admin.context);
        screen->setViewSize({1920, 1080});
        QVERIFY(screen->supportsTvMode());
        runTask(screen->setTvModeAsync(true));
        QVERIFY(screen.window->fullScreen);
        QCOMPARE(router->stack(), QStringList{"/vitrin"});

        E2eProgram next(m_server.base);
        QVERIFY(next.ready());
        QVERIFY(next.context->appSettings()->tvModeEnabled());
        QCOMPARE(Router::initialLocationFor(next.context->appSettings()->value(), true),
                 QStringLiteral("/vitrin"));

        // And off again, back to the products page.
        runTask(router->pushAsync(QStringLiteral("/admin/settings")));
        runTask(screen.reopen().setTvModeAsync(false));
        QVERIFY(!screen.window->fullScreen);
        QCOMPARE(router->stack(), QStringList{"/admin/products"});
    }

    // After a password change the new password logs in and the old one is refused; a wrong
    // current password is the server's message and changes nothing.
    void passwordChange()
    {
        E2eProgram admin(m_server.base);
        QCOMPARE(admin.startAsAdmin(kFirstPassword), QString());

        AdminChangePasswordCardModel card;
        card.setParts(admin.context->parts());
        QSignalSpy notices(&card, &AdminChangePasswordCardModel::notice);
        card.setCurrentPassword(QStringLiteral("yanlış"));
        card.setNewPassword(kNewPassword);
        card.setConfirmPassword(kNewPassword);
        runTask(card.submitAsync());
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.takeFirst().at(0).toString(), QStringLiteral("Mevcut şifre hatalı"));
        QCOMPARE(card.newPassword(), kNewPassword);

        card.setCurrentPassword(kFirstPassword);
        runTask(card.submitAsync());
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().at(0).toString(), QStringLiteral("Şifre başarıyla güncellendi"));
        QCOMPARE(card.currentPassword(), QString());
        QCOMPARE(card.newPassword(), QString());

        E2eProgram other(m_server.base);
        QVERIFY(other.ready());
        QVERIFY(!other.login(kFirstPassword).isEmpty());
        QCOMPARE(other.login(kNewPassword), QString());
        // The program that changed it stays logged in.
        QVERIFY(!runTask(admin.context->adminApi()->getToken()).value->value().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstE2eAdminSettings)
#include "tst_e2e_admin_settings.moc"
