/*
 * Controls the display through the X screen saver and DPMS on an X connection of its own. Two
 * independent requests meet here, hold() to keep the display awake and setOn() to switch it off or
 * on, and both change the same DPMS switch. The state found before the first of them is therefore
 * remembered once, and dpmsWanted() works out the switch from both flags after each change.
 * Without a server the operations report failure or an empty value.
 */
#include "platform/X11DisplayControl.h"

#include "platform/GuiApplication.h"

#include <QGuiApplication>

#include <mutex>

#ifdef RIVO_HAVE_X11
#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>
#endif

namespace
{
#ifdef RIVO_HAVE_X11
// Owns the connection it is given and closes it when destroyed, hence no copies.
class XlibServer : public X11DisplayControl::Server
{
public:
    explicit XlibServer(Display *display) : m_display(display)
    {
        int eventBase = 0;
        int errorBase = 0;
        m_dpms = DPMSQueryExtension(m_display, &eventBase, &errorBase) && DPMSCapable(m_display);
    }
    ~XlibServer() override { XCloseDisplay(m_display); }
    XlibServer(const XlibServer &) = delete;
    XlibServer &operator=(const XlibServer &) = delete;

    Saver saver() const override
    {
        Saver saver;
        XGetScreenSaver(m_display, &saver.timeout, &saver.interval, &saver.preferBlanking,
                        &saver.allowExposures);
        return saver;
    }
    void setSaver(const Saver &saver) override
    {
        XSetScreenSaver(m_display, saver.timeout, saver.interval, saver.preferBlanking,
                        saver.allowExposures);
        // Setting a timeout of 0 does not end a saver that is already showing; the reset does.
        XResetScreenSaver(m_display);
    }
    bool hasDpms() const override { return m_dpms; }
    bool dpmsEnabled() const override
    {
        CARD16 level = 0;
        BOOL enabled = False;
        return DPMSInfo(m_display, &level, &enabled) && enabled;
    }
    void setDpmsEnabled(bool enabled) override
    {
        if (enabled)
            DPMSEnable(m_display);
        else
            DPMSDisable(m_display);
    }
    bool forceLevel(bool on) override
    {
        return DPMSForceLevel(m_display, on ? DPMSModeOn : DPMSModeOff) != 0;
    }
    std::optional<bool> level() const override
    {
        CARD16 level = 0;
        BOOL enabled = False;
        if (!DPMSInfo(m_display, &level, &enabled))
            return std::nullopt;
        // Standby and suspend count as on; only the off level counts as off.
        return level != DPMSModeOff;
    }
    // Xlib buffers requests, so this sends them and waits until the server has processed them.
    void sync() override { XSync(m_display, False); }

private:
    Display *m_display;
    bool m_dpms = false;
};
#endif
} // namespace

std::unique_ptr<X11DisplayControl::Server> X11DisplayControl::connect(const QByteArray &display)
{
#ifdef RIVO_HAVE_X11
    // The default display is used only when Qt itself runs on X11; a named display is opened
    // without that check.
    if (display.isEmpty() &&
        (!runningGuiApplication() || QGuiApplication::platformName() != QLatin1String("xcb")))
        return nullptr;
    Display *connection = XOpenDisplay(display.isEmpty() ? nullptr : display.constData());
    if (!connection)
        return nullptr;
    return std::make_unique<XlibServer>(connection);
#else
    Q_UNUSED(display);
    return nullptr;
#endif
}

// Shares one control among its users. A second one made during a hold would remember DPMS as
// disabled and later restore that. The weak pointer lets the control go with its last user, whose
// release restores the settings; the next call then connects anew.
std::shared_ptr<X11DisplayControl> X11DisplayControl::application()
{
    static std::mutex lock;
    static std::weak_ptr<X11DisplayControl> current;
    const std::lock_guard<std::mutex> guard(lock);
    std::shared_ptr<X11DisplayControl> control = current.lock();
    if (!control) {
        control = std::make_shared<X11DisplayControl>(connect({}));
        current = control;
    }
    return control;
}

X11DisplayControl::X11DisplayControl(std::unique_ptr<Server> server) : m_server(std::move(server))
{
}

X11DisplayControl::~X11DisplayControl()
{
    // With both active, setOn(true) leaves DPMS disabled for the hold, and hold(false) then
    // restores the saver and the remembered DPMS state.
    if (m_off)
        setOn(true);
    if (m_held)
        hold(false);
}

// Reads DPMS only while neither request is active, as it would otherwise record this class's own
// change. Callers make sure that m_server exists.
void X11DisplayControl::rememberOnce()
{
    if (m_held || m_off)
        return;
    m_dpmsWasEnabled = m_server->hasDpms() && m_server->dpmsEnabled();
}

bool X11DisplayControl::dpmsWanted() const
{
    // Forcing a level is refused while DPMS is disabled, so an off display keeps it enabled.
    return m_off || (!m_held && m_dpmsWasEnabled);
}

// Returns whether the display is held afterwards, so hold(false) returns false on success too.
bool X11DisplayControl::hold(bool awake)
{
    if (!m_server)
        return false;
    if (awake == m_held)
        return m_held;
    if (awake) {
        rememberOnce();
        m_saver = m_server->saver();
        // Only the timeout changes: a saver set to 600 seconds gets 0 here and its 600 back on
        // release.
        Server::Saver off = m_saver;
        off.timeout = 0;
        m_server->setSaver(off);
    } else {
        m_server->setSaver(m_saver);
    }
    // Set first, because dpmsWanted() reads it.
    m_held = awake;
    if (m_server->hasDpms())
        m_server->setDpmsEnabled(dpmsWanted());
    m_server->sync();
    return m_held;
}

bool X11DisplayControl::canTurnOff() const
{
    return m_server && m_server->hasDpms();
}

bool X11DisplayControl::setOn(bool on)
{
    if (!canTurnOff())
        return false;
    rememberOnce();
    if (!on)
        m_server->setDpmsEnabled(true);
    const bool taken = m_server->forceLevel(on);
    // A refused change leaves m_off alone, so the next step puts DPMS back as it was wanted
    // before.
    if (taken)
        m_off = !on;
    m_server->setDpmsEnabled(dpmsWanted());
    m_server->sync();
    return taken;
}

std::optional<bool> X11DisplayControl::isOn() const
{
    if (!canTurnOff())
        return std::nullopt;
    // Asks the server instead of m_off, since the level can change without this class, as when a
    // key press wakes the display.
    return m_server->level();
}

QString X11DisplayControl::route() const
{
    return m_server ? QStringLiteral("x11") : QString();
}
