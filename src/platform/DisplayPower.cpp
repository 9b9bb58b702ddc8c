/*
 * Switches a display off and on through DPMS over an X connection of its own, opened in the
 * constructor and closed by Private's destructor. A null `display` is the one sign that DPMS
 * cannot be used, and every public method tests it first. turnOff() and turnOn() share `turnedOff`
 * and `wasEnabled`, which carry the earlier DPMS state from one to the other.
 */
#include "platform/DisplayPower.h"

#include "platform/GuiApplication.h"

#ifdef RIVO_HAVE_X11
#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>
#endif

struct DisplayPower::Private {
#ifdef RIVO_HAVE_X11
    Display *display = nullptr;
    bool turnedOff = false;
    // Whether DPMS was enabled before the display was turned off.
    bool wasEnabled = true;

    ~Private()
    {
        if (!display)
            return;
        // Has to come before XCloseDisplay(), since turnOn() sends its requests over this
        // connection.
        if (turnedOff)
            turnOn();
        XCloseDisplay(display);
    }

    bool turnOn()
    {
        if (DPMSForceLevel(display, DPMSModeOn) == 0)
            return false;
        // `wasEnabled` starts as true, so turning on before any turnOff() leaves DPMS enabled or
        // disabled as it is.
        if (!wasEnabled)
            DPMSDisable(display);
        XFlush(display);
        turnedOff = false;
        return true;
    }

    bool turnOff()
    {
        CARD16 level = 0;
        BOOL enabled = False;
        // Only the first of several turnOff() calls reads the state; a later one would find DPMS
        // enabled by the first and lose the original setting.
        if (!turnedOff) {
            DPMSInfo(display, &level, &enabled);
            wasEnabled = enabled;
        }
        // Forcing a level is refused while DPMS is disabled.
        DPMSEnable(display);
        if (DPMSForceLevel(display, DPMSModeOff) == 0)
            return false;
        // Waits until the server has processed the requests, where XFlush() in turnOn() only sends
        // them.
        XSync(display, False);
        turnedOff = true;
        return true;
    }
#endif
};

DisplayPower::DisplayPower(QByteArray display) : d(std::make_unique<Private>())
{
#ifdef RIVO_HAVE_X11
    if (display.isEmpty()) {
        const QGuiApplication *app = runningGuiApplication();
        // On another platform XOpenDisplay(nullptr) could still follow DISPLAY to an X server that
        // does not show the application.
        if (!app || QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
    }
    d->display = XOpenDisplay(display.isEmpty() ? nullptr : display.constData());
    if (!d->display)
        return;
    int eventBase = 0;
    int errorBase = 0;
    if (!DPMSQueryExtension(d->display, &eventBase, &errorBase) || !DPMSCapable(d->display)) {
        XCloseDisplay(d->display);
        d->display = nullptr;
    }
#else
    Q_UNUSED(display);
#endif
}

DisplayPower::~DisplayPower() = default;

bool DisplayPower::isAvailable() const
{
#ifdef RIVO_HAVE_X11
    return d->display != nullptr;
#else
    return false;
#endif
}

bool DisplayPower::setOn(bool on)
{
#ifdef RIVO_HAVE_X11
    if (!d->display)
        return false;
    return on ? d->turnOn() : d->turnOff();
#else
    Q_UNUSED(on);
    return false;
#endif
}

std::optional<bool> DisplayPower::isOn() const
{
#ifdef RIVO_HAVE_X11
    if (!d->display)
        return std::nullopt;
    CARD16 level = 0;
    BOOL enabled = False;
    if (!DPMSInfo(d->display, &level, &enabled))
        return std::nullopt;
    return level != DPMSModeOff;
#else
    return std::nullopt;
#endif
}
