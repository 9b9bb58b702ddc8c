#include "platform/SystemKeepAwake.h"

#include "platform/GuiApplication.h"

#include <QDebug>
#include <QGuiApplication>
#include <QPointer>

#ifdef RIVO_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

#ifdef RIVO_HAVE_X11
#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>
#endif

namespace
{
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");

bool headless()
{
    const QString platform = QGuiApplication::platformName();
    return !runningGuiApplication() || platform == QLatin1String("offscreen") ||
           platform == QLatin1String("minimal");
}

void logUnavailableOnce()
{
    static bool logged = false;
    if (logged)
        return;
    logged = true;
    qInfo().noquote() << QStringLiteral("KeepAwake: ekran açık tutulamıyor (ne D-Bus ekran "
                                        "koruyucusu ne X11 var)");
}
} // namespace

struct SystemKeepAwake::Private {
    QObject context; // pending D-Bus answers die with it
    bool wanted = false;
    QString method;
#ifdef RIVO_HAVE_DBUS
    uint cookie = 0;
    quint64 request = 0; // the D-Bus request whose answer counts
#endif
#ifdef RIVO_HAVE_X11
    Display *display = nullptr;
    int timeout = 0, interval = 0, preferBlanking = 0, allowExposures = 0;
    bool dpmsWasOn = false;

    bool suspendX11()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return false;
        display = XOpenDisplay(nullptr);
        if (!display)
            return false;
        XGetScreenSaver(display, &timeout, &interval, &preferBlanking, &allowExposures);
        XSetScreenSaver(display, 0, interval, preferBlanking, allowExposures);
        XResetScreenSaver(display);
        int eventBase = 0, errorBase = 0;
        dpmsWasOn = false;
        if (DPMSQueryExtension(display, &eventBase, &errorBase) && DPMSCapable(display)) {
            CARD16 level = 0;
            BOOL state = False;
            DPMSInfo(display, &level, &state);
            dpmsWasOn = state;
            if (state)
                DPMSDisable(display);
        }
        XFlush(display);
        return true;
    }
    void restoreX11()
    {
        if (!display)
            return;
        XSetScreenSaver(display, timeout, interval, preferBlanking, allowExposures);
        if (dpmsWasOn)
            DPMSEnable(display);
        XFlush(display);
        XCloseDisplay(display);
        display = nullptr;
    }
#else
    bool suspendX11()
    {
        return false;
    }
    void restoreX11() {}
#endif

    void fallBack()
    {
        if (suspendX11())
            method = QStringLiteral("x11");
        else
            logUnavailableOnce();
    }
};

SystemKeepAwake::SystemKeepAwake() : d(std::make_unique<Private>()) {}

SystemKeepAwake::~SystemKeepAwake()
{
    disable();
}

QString SystemKeepAwake::activeMethod() const
{
    return d->method;
}

void SystemKeepAwake::enable()
{
    if (d->wanted || headless())
        return;
    d->wanted = true;
#ifdef RIVO_HAVE_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && bus.interface() &&
        bus.interface()->isServiceRegistered(kService).value()) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Inhibit"));
        call << QCoreApplication::applicationName() << QStringLiteral("Fiyat vitrini açık");
        const quint64 request = ++d->request;
        Private *state = d.get();
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), &state->context);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &state->context,
                         [state, request](QDBusPendingCallWatcher *w) {
                             w->deleteLater();
                             if (request != state->request)
                                 return; // disabled (or enabled again) meanwhile
                             const QDBusPendingReply<uint> reply = *w;
                             if (reply.isError()) {
                                 state->fallBack();
                                 return;
                             }
                             state->cookie = reply.value();
                             state->method = QStringLiteral("dbus");
                         });
        return;
    }
#endif
    d->fallBack();
}

void SystemKeepAwake::disable()
{
    if (!d->wanted)
        return;
    d->wanted = false;
#ifdef RIVO_HAVE_DBUS
    ++d->request; // an answer still on its way no longer counts
    if (d->method == QLatin1String("dbus")) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("UnInhibit"));
        call << d->cookie;
        QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
        d->cookie = 0;
    }
#endif
    if (d->method == QLatin1String("x11"))
        d->restoreX11();
    d->method.clear();
}
