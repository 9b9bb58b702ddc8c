#pragma once

#include "platform/DisplayControl.h"
#include "platform/KeepAwake.h"

#include <QString>

#include <memory>

// Keeps the display awake through whatever the session offers, trying in this order:
//   1. the desktop portal's idle inhibit (org.freedesktop.portal.Inhibit), on any desktop that
//      runs xdg-desktop-portal (GNOME, KDE, sandboxed sessions);
//   2. the GNOME session manager's idle inhibit (org.gnome.SessionManager);
//   3. the screen-saver inhibit (org.freedesktop.ScreenSaver), KDE, Xfce and others;
//   4. on a bare X11 kiosk, the display control's hold (the X screen saver and DPMS suspended,
//      and given back as they were).
// A D-Bus route that is missing or refuses hands over to the next one. Which route took is
// logged once per run (a line to standard error); so is finding none. disable() releases what
// enable() took, also an inhibit whose answer comes only after disable(). On the offscreen and
// minimal platforms it does nothing unless told otherwise (tests on a private bus).
class SystemKeepAwake : public KeepAwake
{
public:
    struct Options {
        // Also on the offscreen and minimal platforms.
        bool onHeadlessPlatforms = false;
        // The route after the D-Bus ones; empty for the application's display control.
        std::shared_ptr<DisplayControl> display;
    };

    SystemKeepAwake();
    explicit SystemKeepAwake(Options options);
    ~SystemKeepAwake() override;

    void enable() override;
    void disable() override;

    // What holds the display awake now: "portal", "gnome", "screensaver", "x11", or "" (none,
    // or still asking D-Bus).
    QString activeMethod() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
