// The screen is kept awake through the first D-Bus route that answers, in the order the desktop
// portal, the GNOME session manager, the screen-saver inhibit. A fake on a private session bus
// (the test runs under dbus-run-session) owns the names of the routes under test and writes
// down every call it gets.
#include "RecordingPlatform.h"

#include "platform/SystemKeepAwake.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QMutex>
#include <QTest>

namespace
{
// These bus names are what makes a route available: a test owns a subset of them through own().
// The GNOME and screen-saver names are also their interface names, which is why handleMessage()
// can compare a message's interface with kGnome.
const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kGnome = QStringLiteral("org.gnome.SessionManager");
const QString kScreenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
// The fake returns this path from the portal's Inhibit. It lies below the portal's object path, so
// the SubPath registration in initTestCase() brings the later Close call back to the same fake.
const QString kHandle = QStringLiteral("/org/freedesktop/portal/desktop/request/1_7/rivo");

// Turns an argument into text that can be compared, recursing into maps and variants. A map comes
// out sorted by key, whatever order it was sent in: one entry, reason, gives {reason="Fiyat
// vitrini açık"}.
QString valueText(const QVariant &value)
{
    if (value.canConvert<QDBusArgument>()) {
        const QVariantMap map = qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
        QStringList entries;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            entries << it.key() + QLatin1Char('=') + valueText(it.value());
        return QLatin1Char('{') + entries.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    if (value.canConvert<QDBusVariant>())
        return valueText(value.value<QDBusVariant>().variant());
    // The quotes tell a string from a number: the text 8 becomes "8", while an unsigned 8 stays
    // bare. They also keep an empty string visible.
    if (value.typeId() == QMetaType::QString)
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    return value.toString();
}

// Answers the inhibit and release calls of all three routes, on whatever names it is given.
class FakeInhibitor : public QDBusVirtualObject
{
public:
    // The interface whose Inhibit answers with an error.
    QString refusing;

    // Returns a copy under the lock, so a test can read the list even if a call is being written
    // down on another thread.
    QStringList calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }

    QString introspect(const QString &) const override { return {}; }

    // Writes the call down before answering it. A test that has seen the effect of an answer can
    // therefore rely on the call being in the list.
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        QStringList args;
        for (const QVariant &arg : message.arguments())
            args << valueText(arg);
        {
            // The lock covers the append alone and is released before a reply goes out.
            QMutexLocker lock(&m_mutex);
            m_calls << QStringLiteral("%1 %2.%3(%4)")
                           .arg(message.path(), message.interface(), message.member(),
                                args.join(QStringLiteral(", ")));
        }
        if (message.member() == QLatin1String("Inhibit")) {
            if (message.interface() == refusing) {
                connection.send(message.createErrorReply(
                    QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                    QStringLiteral("no backend")));
            } else if (message.interface() == QLatin1String("org.freedesktop.portal.Inhibit")) {
                // The portal answers with the object path of a request, which is later closed; the
                // other two routes answer with a number that the release call passes back.
                connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(kHandle))));
            } else {
                // The two numbers differ so that the release text shows whose number came back: 41
                // belongs in GNOME's Uninhibit, 42 in the screen saver's UnInhibit.
                connection.send(message.createReply(uint(message.interface() == kGnome ? 41 : 42)));
            }
        } else {
            // Close, Uninhibit and UnInhibit end up here, as does any other member; an empty reply
            // is enough for them.
            connection.send(message.createReply());
        }
        // True tells Qt the message was dealt with; on false it would answer with an error itself.
        return true;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_calls;
};

// Global because a Qt message handler is a plain function and cannot carry a test object. Info
// messages are kept; other types are dropped while the handler is installed.
QStringList g_messages;
void captureMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtInfoMsg)
        g_messages << message;
}

// Keeps the display awake on the offscreen platform the tests run on.
SystemKeepAwake::Options headless()
{
    // With no display control there is no X11 fallback, so D-Bus is the one way left to keep the
    // screen awake.
    return {.onHeadlessPlatforms = true, .display = nullptr};
}

// The expected calls are spelled as handleMessage() writes them: path, space, interface, dot,
// member, then the arguments in valueText()'s form.
const QString kPortalInhibit =
    QStringLiteral("/org/freedesktop/portal/desktop org.freedesktop.portal.Inhibit.Inhibit(\"\", "
                   "8, {reason=\"Fiyat vitrini açık\"})");
const QString kPortalClose = kHandle + QStringLiteral(" org.freedesktop.portal.Request.Close()");
const QString kGnomeInhibit =
    QStringLiteral("/org/gnome/SessionManager org.gnome.SessionManager.Inhibit(\"tst_keep_awake\", "
                   "0, \"Fiyat vitrini açık\", 8)");
const QString kGnomeUninhibit =
    QStringLiteral("/org/gnome/SessionManager org.gnome.SessionManager.Uninhibit(41)");
const QString kScreenSaverInhibit = QStringLiteral(
    "/org/freedesktop/ScreenSaver org.freedesktop.ScreenSaver.Inhibit(\"tst_keep_awake\", "
    "\"Fiyat vitrini açık\")");
// The comparison is case-sensitive, and this interface spells its member UnInhibit where GNOME's
// has Uninhibit.
const QString kScreenSaverUninhibit =
    QStringLiteral("/org/freedesktop/ScreenSaver org.freedesktop.ScreenSaver.UnInhibit(42)");
} // namespace

// The fake and its object paths serve all the tests; what changes from test to test is which names
// are owned. The list of calls is not cleared in between, so tests note its length first and
// compare what was added.
class TestKeepAwake : public QObject
{
    Q_OBJECT

    QDBusConnection m_fakeBus{QString()};
    FakeInhibitor m_fake;
    QStringList m_owned;
    QtMessageHandler m_previousHandler = nullptr;

    void own(const QStringList &names)
    {
        for (const QString &name : names) {
            QVERIFY2(m_fakeBus.registerService(name),
                     qPrintable(QStringLiteral("%1 is taken: run this test under "
                                               "dbus-run-session")
                                    .arg(name)));
            // Noted after the registration succeeded, so cleanup() gives back exactly the names
            // that were taken, even if a later one fails.
            m_owned << name;
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(),
                 "no session bus: run this test under dbus-run-session");
        // A connection of its own, apart from sessionBus(), lets the fake stand on the bus as a
        // separate peer.
        m_fakeBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                  QStringLiteral("fake-inhibitor"));
        QVERIFY(m_fakeBus.isConnected());
        for (const QString &path : {QStringLiteral("/org/freedesktop/portal/desktop"),
                                    QStringLiteral("/org/gnome/SessionManager"),
                                    QStringLiteral("/org/freedesktop/ScreenSaver")})
            QVERIFY(m_fakeBus.registerVirtualObject(path, &m_fake, QDBusConnection::SubPath));
    }

    void init()
    {
        g_messages.clear();
        m_previousHandler = qInstallMessageHandler(captureMessages);
    }

    // Runs after a failed test too, so no owned name, refusal or message handler carries over into
    // the next one.
    void cleanup()
    {
        qInstallMessageHandler(m_previousHandler);
        for (const QString &name : std::as_const(m_owned))
            m_fakeBus.unregisterService(name);
        m_owned.clear();
        m_fake.refusing.clear();
    }

    void firstAvailableRouteIsTaken_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("inhibit");
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("logLine");

        // The names are taken in the reverse of the preferred order, so the portal cannot win
        // merely by having appeared first.
        QTest::newRow("portal first") << QStringList{kScreenSaver, kGnome, kPortal} << "portal"
                                      << kPortalInhibit << kPortalClose
                                      << "KeepAwake: ekran masaüstü portalıyla açık tutuluyor "
                                         "(org.freedesktop.portal.Inhibit)";
        QTest::newRow("GNOME without a portal")
            << QStringList{kScreenSaver, kGnome} << "gnome" << kGnomeInhibit << kGnomeUninhibit
            << "KeepAwake: ekran GNOME oturumuyla açık tutuluyor (org.gnome.SessionManager)";
        QTest::newRow("screen saver alone")
            << QStringList{kScreenSaver} << "screensaver" << kScreenSaverInhibit
            << kScreenSaverUninhibit
            << "KeepAwake: ekran, ekran koruyucu engellenerek açık tutuluyor "
               "(org.freedesktop.ScreenSaver)";
    }

    // Two showcase visits: each inhibits on entry and releases on leaving; the route is logged
    // once.
    void firstAvailableRouteIsTaken()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, method);
        QFETCH(QString, inhibit);
        QFETCH(QString, release);
        QFETCH(QString, logLine);
        own(names);
        const qsizetype before = m_fake.calls().size();

        SystemKeepAwake keepAwake(headless());
        for (int visit = 1; visit <= 2; ++visit) {
            keepAwake.enable();
            // The answer arrives through the event loop. Leaving before it would be the case of
            // inhibitGrantedAfterLeavingIsGivenBack().
            QTRY_COMPARE(keepAwake.activeMethod(), method);
            keepAwake.disable();
            QCOMPARE(keepAwake.activeMethod(), QString());
        }
        // Retried because the last release may still be on its way when disable() returns.
        QTRY_COMPARE(m_fake.calls().mid(before), (QStringList{inhibit, release, inhibit, release}));
        QCOMPARE(g_messages, QStringList{logLine});
    }

    void refusingPortalHandsOverToTheNextRoute()
    {
        // A portal without an inhibit backend answers with an error.
        own({kPortal, kScreenSaver});
        m_fake.refusing = QStringLiteral("org.freedesktop.portal.Inhibit");
        const qsizetype before = m_fake.calls().size();
        SystemKeepAwake keepAwake(headless());
        keepAwake.enable();
        QTRY_COMPARE(keepAwake.activeMethod(), QStringLiteral("screensaver"));
        keepAwake.disable();
        // The refused portal gets no Close: there is no request to give back, and the one release
        // goes to the route that granted.
        QTRY_COMPARE(m_fake.calls().mid(before),
                     (QStringList{kPortalInhibit, kScreenSaverInhibit, kScreenSaverUninhibit}));
    }

    void inhibitGrantedAfterLeavingIsGivenBack()
    {
        own({kPortal});
        const qsizetype before = m_fake.calls().size();
        SystemKeepAwake keepAwake(headless());
        // Leaving before the answer came: the request that comes later is closed at once.
        keepAwake.enable();
        // No event loop runs between the two calls, so the portal's answer is handled after the
        // visit has ended.
        keepAwake.disable();
        QTRY_COMPARE(m_fake.calls().mid(before), (QStringList{kPortalInhibit, kPortalClose}));
        QCOMPARE(keepAwake.activeMethod(), QString());
        QVERIFY(g_messages.isEmpty());
    }

    void noRouteIsLoggedOnce()
    {
        const qsizetype before = m_fake.calls().size();
        SystemKeepAwake keepAwake(headless());
        for (int visit = 1; visit <= 2; ++visit) {
            keepAwake.enable();
            // On the second visit this passes at once, as the first line is still there. The wait
            // after the loop gives a repeated line time to show up.
            QTRY_COMPARE(g_messages.size(), 1);
            keepAwake.disable();
        }
        QTest::qWait(100);
        QCOMPARE(g_messages,
                 QStringList{"KeepAwake: ekran açık tutulamıyor (masaüstü portalı, GNOME "
                             "oturumu, ekran koruyucu ve X11 yok); TV'nin ve sistemin uyku "
                             "ayarını kapatın"});
        QCOMPARE(keepAwake.activeMethod(), QString());
        QCOMPARE(m_fake.calls().size(), before);
    }

    // Without a D-Bus route the display control holds the display, and gives it back on leaving.
    void displayControlHoldsWithoutDBus()
    {
        // Shared, so the test can still look at the control after handing it over.
        auto display = std::make_shared<RecordingDisplayControl>();
        SystemKeepAwake keepAwake(
            SystemKeepAwake::Options{.onHeadlessPlatforms = true, .display = display});
        keepAwake.enable();
        QTRY_COMPARE(keepAwake.activeMethod(), QStringLiteral("x11"));
        QVERIFY(display->held);
        QCOMPARE(g_messages, QStringList{"KeepAwake: ekran, X11 ekran koruyucusu ve DPMS "
                                         "kapatılarak açık tutuluyor"});
        keepAwake.disable();
        QVERIFY(!display->held);
        QCOMPARE(keepAwake.activeMethod(), QString());
    }

    void headlessPlatformIsLeftAlone()
    {
        // A route is on offer here, so the silence below comes from the default options and not
        // from a lack of routes.
        own({kScreenSaver});
        const qsizetype before = m_fake.calls().size();
        SystemKeepAwake keepAwake;
        keepAwake.enable();
        QTest::qWait(100);
        keepAwake.disable();
        QCOMPARE(m_fake.calls().size(), before);
        QVERIFY(g_messages.isEmpty());
    }
};

// The GUI application is needed because the headless cases depend on the platform it runs on.
QTEST_MAIN(TestKeepAwake)
#include "tst_keep_awake.moc"
