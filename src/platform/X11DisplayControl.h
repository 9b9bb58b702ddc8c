#pragma once

#include "platform/DisplayControl.h"

#include <QByteArray>

#include <memory>

// The display control of an X11 display: its screen saver and its DPMS extension, over one
// connection. Holding sets the screen saver's timeout to zero and disables DPMS; turning off
// forces DPMS's Off level (enabling DPMS for it, which forcing needs); turning on forces On. What
// the display had before the first change (the screen saver's settings, whether DPMS was
// enabled) is remembered once and given back when neither the hold nor the off state remains.
// While the display is off a hold leaves DPMS enabled (disabling it would light the display);
// turning on while held disables it. Destroying the control gives everything back.
class X11DisplayControl : public DisplayControl
{
public:
    // What the control asks of the X server. The real one speaks Xlib; a test hands in its own.
    class Server
    {
    public:
        struct Saver {
            int timeout = 0;
            int interval = 0;
            int preferBlanking = 0;
            int allowExposures = 0;
            bool operator==(const Saver &) const = default;
        };
        virtual ~Server() = default;

        virtual Saver saver() const = 0;
        // Sets the screen saver and restarts its idle time.
        virtual void setSaver(const Saver &saver) = 0;
        virtual bool hasDpms() const = 0;
        virtual bool dpmsEnabled() const = 0;
        virtual void setDpmsEnabled(bool enabled) = 0;
        // Forces DPMS's On or Off level; false when the server refuses.
        virtual bool forceLevel(bool on) = 0;
        // Whether the level is other than Off; none when DPMS does not answer.
        virtual std::optional<bool> level() const = 0;
        // Sends what was asked and waits until the server has done it.
        virtual void sync() = 0;
    };

    // The X server of `display` (":65"); empty for the application's own, which is used only
    // when the program runs on X11 (the xcb platform). None without a connection, or in a build
    // without X11.
    static std::unique_ptr<Server> connect(const QByteArray &display);
    // The control of the application's own display, one per run: the keep-awake and the display
    // power share it while either lives.
    static std::shared_ptr<X11DisplayControl> application();

    // Without a server the control does nothing and says so through route().
    explicit X11DisplayControl(std::unique_ptr<Server> server);
    ~X11DisplayControl() override;
    X11DisplayControl(const X11DisplayControl &) = delete;
    X11DisplayControl &operator=(const X11DisplayControl &) = delete;

    bool hold(bool awake) override;
    bool canTurnOff() const override;
    bool setOn(bool on) override;
    std::optional<bool> isOn() const override;
    QString route() const override;

private:
    void rememberOnce();
    // Whether DPMS should be enabled now, given the hold, the off state and what it was before.
    bool dpmsWanted() const;

    std::unique_ptr<Server> m_server;
    bool m_held = false;
    bool m_off = false;
    // What the display had before the control changed it.
    Server::Saver m_saver;
    bool m_dpmsWasEnabled = false;
};
