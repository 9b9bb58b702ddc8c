#pragma once

#include "platform/KeepAwake.h"

#include <QString>

#include <memory>

// Keeps the display awake through whatever the session offers: the screen-saver inhibit of the
// desktop session over D-Bus (org.freedesktop.ScreenSaver) where one answers, else, on a bare
// X11 kiosk, the X screen saver and DPMS suspended (and restored as they were on disable()).
// Without either (Wayland without a session bus) it writes one log line for the whole run and
// does nothing; on the offscreen and minimal platforms it does nothing at all.
class SystemKeepAwake : public KeepAwake
{
public:
    SystemKeepAwake();
    ~SystemKeepAwake() override;

    void enable() override;
    void disable() override;

    // What holds the display awake now: "dbus", "x11" or "" (none, or asking D-Bus).
    QString activeMethod() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
