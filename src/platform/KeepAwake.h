#pragma once

// Keeps the display awake while the showcase is shown. enable() and disable() pair up; an
// implementation without the facility does nothing.
class KeepAwake
{
public:
    virtual ~KeepAwake() = default;

    virtual void enable() = 0;
    virtual void disable() = 0;
};
