/*
 * Asks the session to keep the display from going idle, one service after another, until one
 * grants it. enable() starts the chain at the portal. The D-Bus answers arrive later in
 * answered(), which records a grant through took(), tries the next route or ends in fallBack(),
 * where the X11 display control is the last resort. The route, handle and cookie stored on success
 * are what disable() needs to give the grant back, and a generation counter raised by both calls
 * tells current answers from late ones.
 */
#include "platform/SystemKeepAwake.h"

#include "platform/GuiApplication.h"
#include "platform/X11DisplayControl.h"

#include <QDebug>
#include <QGuiApplication>

#include <optional>

#ifdef RIVO_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

namespace
{
// Off stands for two states: no route took, or an answer is still awaited.
enum class Route { Off, Portal, Gnome, ScreenSaver, X11 };

// The session's idle flag, the same bit for the portal and the GNOME session manager.
constexpr uint kInhibitIdle = 8;
// A portal started on demand by the bus may take a moment to answer its first call.
constexpr int kCallTimeoutMs = 5000;

const QString kReason = QStringLiteral("Fiyat vitrini açık");

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalInhibit = QStringLiteral("org.freedesktop.portal.Inhibit");
const QString kPortalRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kGnomeService = QStringLiteral("org.gnome.SessionManager");
const QString kGnomePath = QStringLiteral("/org/gnome/SessionManager");
const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

// These texts are what activeMethod() returns. Off yields a null QString, which compares equal to
// "".
QString methodName(Route route)
{
    switch (route) {
    case Route::Portal:
        return QStringLiteral("portal");
    case Route::Gnome:
        return QStringLiteral("gnome");
    case Route::ScreenSaver:
        return QStringLiteral("screensaver");
    case Route::X11:
        return QStringLiteral("x11");
    case Route::Off:
        break;
    }
    return {};
}

QString routeLine(Route route)
{
    switch (route) {
    case Route::Portal:
        return QStringLiteral("KeepAwake: ekran masaüstü portalıyla açık tutuluyor "
                              "(org.freedesktop.portal.Inhibit)");
    case Route::Gnome:
        return QStringLiteral("KeepAwake: ekran GNOME oturumuyla açık tutuluyor "
                              "(org.gnome.SessionManager)");
    case Route::ScreenSaver:
        return QStringLiteral("KeepAwake: ekran, ekran koruyucu engellenerek açık tutuluyor "
                              "(org.freedesktop.ScreenSaver)");
    case Route::X11:
        return QStringLiteral("KeepAwake: ekran, X11 ekran koruyucusu ve DPMS kapatılarak açık "
                              "tutuluyor");
    case Route::Off:
        break;
    }
    return QStringLiteral("KeepAwake: ekran açık tutulamıyor (masaüstü portalı, GNOME oturumu, "
                          "ekran koruyucu ve X11 yok); TV'nin ve sistemin uyku ayarını kapatın");
}

bool headless()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}
} // namespace

struct SystemKeepAwake::Private {
    Options options;
    QObject context; // pending D-Bus answers die with it
    bool wanted = false;
    Route route = Route::Off;
    // What the route took, for giving it back.
    QString portalHandle;
    uint cookie = 0;
    // Counts enable() and disable() calls: an answer to an older request no longer counts.
    quint64 generation = 0;
    // The route logged last, so that each is logged once.
    std::optional<Route> logged;

    // Makes a granted route the current one. Only the last logged route is compared, so enabling
    // again over the same route adds no line to the log, while a change of route does.
    void took(Route taken)
    {
        route = taken;
        if (logged == taken)
            return;
        logged = taken;
        qInfo().noquote() << routeLine(taken);
    }

#ifdef RIVO_HAVE_DBUS
    // Builds the request without sending it. D-Bus derives the signature from the C++ argument
    // types, so the flag and the window id must stay uint: a plain int would be sent as a
    // different type and not match the method.
    QDBusMessage inhibitCall(Route which) const
    {
        switch (which) {
        case Route::Portal: {
            QDBusMessage call = QDBusMessage::createMethodCall(
                kPortalService, kPortalPath, kPortalInhibit, QStringLiteral("Inhibit"));
            const QVariantMap options{{QStringLiteral("reason"), kReason}};
            // The empty first argument means that no parent window is named.
            call << QString() << kInhibitIdle << options;
            return call;
        }
        case Route::Gnome: {
            QDBusMessage call = QDBusMessage::createMethodCall(
                kGnomeService, kGnomePath, kGnomeService, QStringLiteral("Inhibit"));
            // The uint(0) is the window id: the inhibit is tied to no particular window.
            call << QCoreApplication::applicationName() << uint(0) << kReason << kInhibitIdle;
            return call;
        }
        default: {
            QDBusMessage call =
                QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath,
                                               kScreenSaverService, QStringLiteral("Inhibit"));
            call << QCoreApplication::applicationName() << kReason;
            return call;
        }
        }
    }

    // Static and fed by arguments, because answered() also uses it for a late grant that was never
    // stored in the members. The portal is released through the handle, the other two through the
    // cookie; Off and X11 have nothing to release on the bus.
    static void release(Route which, const QString &handle, uint cookie)
    {
        QDBusMessage call;
        switch (which) {
        case Route::Portal:
            call = QDBusMessage::createMethodCall(kPortalService, handle, kPortalRequest,
                                                  QStringLiteral("Close"));
            break;
        case Route::Gnome:
            call = QDBusMessage::createMethodCall(kGnomeService, kGnomePath, kGnomeService,
                                                  QStringLiteral("Uninhibit"));
            call << cookie;
            break;
        case Route::ScreenSaver:
            call = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath,
                                                  kScreenSaverService, QStringLiteral("UnInhibit"));
            call << cookie;
            break;
        default:
            return;
        }
        // A service that is no longer running holds no inhibit, so the release must not start it
        // again. send() waits for no answer.
        call.setAutoStartService(false);
        QDBusConnection::sessionBus().send(call);
    }

    // Sends one request and returns at once. The routes are tried in turn, so with 5000 ms each,
    // three silent services delay the X11 fallback by about 15 seconds.
    void tryDBus(Route which)
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // All D-Bus routes share this bus, so without it the remaining ones are skipped too.
        if (!bus.isConnected()) {
            fallBack();
            return;
        }
        // Captured by value, so the answer carries the number of the request it belongs to.
        const quint64 request = generation;
        auto *watcher = new QDBusPendingCallWatcher(
            bus.asyncCall(inhibitCall(which), kCallTimeoutMs), &context);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context,
                         [this, which, request](QDBusPendingCallWatcher *w) {
                             w->deleteLater();
                             answered(which, request, *w);
                         });
    }

    // Ends one attempt: a late answer is undone, a refusal moves on to the next route, and a grant
    // is stored. A timeout arrives here as an error like any other refusal.
    void answered(Route which, quint64 request, const QDBusPendingCall &answer)
    {
        QString handle;
        uint granted = 0;
        bool ok = false;
        if (which == Route::Portal) {
            const QDBusPendingReply<QDBusObjectPath> reply = answer;
            // An empty path counts as a refusal, since Close could not be addressed to it later.
            ok = !reply.isError() && !reply.value().path().isEmpty();
            if (ok)
                handle = reply.value().path();
        } else {
            const QDBusPendingReply<uint> reply = answer;
            ok = !reply.isError();
            if (ok)
                granted = reply.value();
        }
        // For example, enable() makes the generation 1 and disable() makes it 2, so an answer
        // tagged 1 is late even if another enable() has since made it 3. A late refusal also stops
        // here and does not continue the chain.
        if (request != generation) {
            // disable() came first: what was granted meanwhile goes straight back.
            if (ok)
                release(which, handle, granted);
            return;
        }
        if (!ok) {
            if (which == Route::Portal)
                tryDBus(Route::Gnome);
            else if (which == Route::Gnome)
                tryDBus(Route::ScreenSaver);
            else
                fallBack();
            return;
        }
        portalHandle = handle;
        cookie = granted;
        took(which);
    }
#endif

    // The route behind the D-Bus ones; the application's display control unless given.
    std::shared_ptr<DisplayControl> display;

    // The control is fetched on first need, so no X connection is opened here while a D-Bus route
    // works. Keeping the pointer keeps the shared control, and with it the saved screen settings,
    // alive until the release. The result is false when there is no X server to act on.
    bool holdDisplay()
    {
        if (!display)
            display = X11DisplayControl::application();
        return display->hold(true);
    }
    void releaseDisplay()
    {
        if (display)
            display->hold(false);
    }

    // Runs synchronously, so activeMethod() is settled when it returns.
    void fallBack()
    {
        if (holdDisplay()) {
            took(Route::X11);
            return;
        }
        route = Route::Off;
        // The line about finding no route is written only if no route has been logged before.
        if (!logged) {
            logged = Route::Off;
            qInfo().noquote() << routeLine(Route::Off);
        }
    }
};

SystemKeepAwake::SystemKeepAwake() : SystemKeepAwake(Options{}) {}

SystemKeepAwake::SystemKeepAwake(Options options) : d(std::make_unique<Private>())
{
    // Moved out before the options themselves, so Private holds a single reference to the control
    // and options.display is left empty.
    d->display = std::move(options.display);
    d->options = std::move(options);
}

SystemKeepAwake::~SystemKeepAwake()
{
    // Gives back a hold that is still active while Private is alive.
    disable();
}

QString SystemKeepAwake::activeMethod() const
{
    return methodName(d->route);
}

void SystemKeepAwake::enable()
{
    // wanted stays true even when all routes fail, so a repeated enable() does not search again;
    // disable() has to come first.
    if (d->wanted || !runningGuiApplication() || (headless() && !d->options.onHeadlessPlatforms))
        return;
    d->wanted = true;
    // Must precede tryDBus(), which copies the number into its request.
    ++d->generation;
#ifdef RIVO_HAVE_DBUS
    d->tryDBus(Route::Portal);
#else
    d->fallBack();
#endif
}

void SystemKeepAwake::disable()
{
    if (!d->wanted)
        return;
    d->wanted = false;
    ++d->generation; // an answer still on its way is given back when it comes
#ifdef RIVO_HAVE_DBUS
    // While an answer is pending the route is still Off, so this sends nothing; answered() returns
    // the grant later. It must run before the handle, cookie and route are cleared.
    Private::release(d->route, d->portalHandle, d->cookie);
    d->portalHandle.clear();
    d->cookie = 0;
#endif
    if (d->route == Route::X11)
        d->releaseDisplay();
    d->route = Route::Off;
}
