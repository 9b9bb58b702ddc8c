#pragma once

#include <QString>

#include <optional>

// The shop's display as the run controls it: held awake against its own blanking, and turned off
// and on. One object per display owns both, with the one memory of what to give back, so that
// the hold and the display's power never undo each other whatever their order. Each route (X11
// now) sits behind this interface; the keep-awake and the display power are thin users of it.
class DisplayControl
{
public:
    virtual ~DisplayControl() = default;

    // Suspends the display's own blanking (true) or gives it back as it was (false). Returns
    // whether the display is held awake through this route.
    virtual bool hold(bool awake) = 0;
    // Whether the display can be turned off and on.
    virtual bool canTurnOff() const = 0;
    // Turns the display off or on; returns whether it took the request.
    virtual bool setOn(bool on) = 0;
    // What the display reports; none where it cannot tell.
    virtual std::optional<bool> isOn() const = 0;
    // The route's name ("x11"), or "" where the run has none.
    virtual QString route() const = 0;
};
