/*
 * Passes display power requests to the shared display control and remembers whether this object
 * left the display off.
 */
#include "platform/DisplayPower.h"

#include "platform/X11DisplayControl.h"

SystemDisplayPower::SystemDisplayPower(std::shared_ptr<DisplayControl> control)
    : m_control(control ? std::move(control) : X11DisplayControl::application())
{
}

SystemDisplayPower::~SystemDisplayPower()
{
    if (m_turnedOff)
        m_control->setOn(true);
}

bool SystemDisplayPower::isAvailable() const
{
    return m_control->canTurnOff();
}

bool SystemDisplayPower::setOn(bool on)
{
    const bool taken = m_control->setOn(on);
    // A refused request keeps the old value, so the destructor still restores a display turned off
    // earlier.
    if (taken)
        m_turnedOff = !on;
    return taken;
}

std::optional<bool> SystemDisplayPower::isOn() const
{
    return m_control->isOn();
}
