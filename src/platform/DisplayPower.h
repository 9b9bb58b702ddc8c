#pragma once

#include <QByteArray>

#include <memory>
#include <optional>

// Turns the shop's display off while the showcase rests and on again when it wakes: on X11 through
// the server's DPMS extension, where the display offers it. Without X11 (Wayland, a headless
// platform) or without DPMS it does nothing and says so through isAvailable().
//
// setOn(false) enables DPMS if it was off (forcing a level needs it) and forces the Off level;
// setOn(true) forces On and gives DPMS back the enabled state it had before. Destroying the object
// turns a display it turned off on again.
class DisplayPower
{
public:
    // `display`: the X display to use (":65"); empty for the application's own, which is used
    // only when the program runs on X11 (the xcb platform).
    explicit DisplayPower(QByteArray display = {});
    ~DisplayPower();
    DisplayPower(const DisplayPower &) = delete;
    DisplayPower &operator=(const DisplayPower &) = delete;

    // Whether the display answers DPMS requests.
    bool isAvailable() const;
    // Returns whether the display took the request.
    bool setOn(bool on);
    // What the display reports (a DPMS level other than Off counts as on); none without DPMS.
    std::optional<bool> isOn() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
