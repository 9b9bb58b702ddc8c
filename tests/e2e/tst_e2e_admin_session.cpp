// An admin session the real rivo-server ends (its tokens live about a second here): the first
// refused call forgets the token and takes the staff to the login page with a line saying the
// session ended; a TV switch that was refused stays as it was; after the next login the program
// is back on the admin pages it left.

#include "E2eProgram.h"
#include "RecordedSettingsScreen.h"
#include "TaskRunner.h"

#include "admin/AdminLoginModel.h"
#include "admin/AdminSettingsScreenModel.h"
#include "platform/TvFullscreen.h"
#include "state/context/AppContext.h"

#include <QTemporaryDir>
#include <QTest>

namespace
{
const QString kPassword = QStringLiteral("e2e-oturum-sifre");
const QString kProducts = QStringLiteral("/admin/products");
const QString kSettings = QStringLiteral("/admin/settings");
// 0.0003 hours: tokens end 1.08 s after the login.
const QString kTokenHours = QStringLiteral("0.0003");
} // namespace

class TstE2eAdminSession : public QObject
{
    Q_OBJECT

    ServerProcess m_server;

private slots:
    void initTestCase()
    {
        QVERIFY2(
            startE2eServer(m_server, kPassword, {QStringLiteral("--token-ttl-hours"), kTokenHours}),
            m_server.standardError());
    }

    void cleanupTestCase() { m_server.stop(); }

    void endedSessionReturnsThroughTheLogin()
    {
        E2eProgram admin(m_server.base);
        QCOMPARE(admin.startAsAdmin(kPassword), QString());
        Router *router = openAdminSettingsPage(*admin.context, {1920, 1080});
        QCOMPARE(router->stack(), (QStringList{kProducts, kSettings}));

        QTest::qWait(1300); // the server ends the token meanwhile

        // The TV switch: refused, so the switch stays off, nothing goes full screen and the
        // server keeps TV mode off.
        RecordedSettingsScreen screen(*admin.context);
        screen->setViewSize({1920, 1080});
        runTask(screen->setTvModeAsync(true));
        QVERIFY(!screen->tvModeEnabled());
        QVERIFY(!screen.window->fullScreen);
        E2eProgram other(m_server.base);
        QVERIFY(other.ready());
        QVERIFY(!other.context->appSettings()->tvModeEnabled());

        // The token is gone and the login page says why.
        QVERIFY(
            runTask(admin.context->adminApi()->getToken()).value->value_or(QString()).isEmpty());
        QTRY_COMPARE(router->stack(), QStringList{QStringLiteral("/admin")});
        // The product list's last load failed with the ended session.
        AdminCatalogue *products = admin.context->adminProducts();
        runTask(products->load());
        QVERIFY(products->hasError());
        AdminLoginModel login;
        login.setParts(admin.context->parts());
        QCOMPARE(login.sessionNotice(),
                 QStringLiteral("Oturumunuz sona erdi, lütfen tekrar giriş yapın."));

        // The admin pages the session left come back after the login.
        login.setPassword(kPassword);
        runTask(login.login());
        QCOMPARE(login.error(), QString());
        QTRY_COMPARE(router->stack(), (QStringList{kProducts, kSettings}));
        QCOMPARE(router->loginNotice(), QString());
        // ... and the product list there is loaded again with the new session.
        QTRY_VERIFY(products->hasValue() && !products->hasError());
        QVERIFY(!products->value()->isEmpty());
    }
};

QTEST_MAIN(TstE2eAdminSession)
#include "tst_e2e_admin_session.moc"
