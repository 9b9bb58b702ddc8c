#pragma once

#include <memory>
#include <optional>

class DisplayControl;

// Turns the shop's display off while the showcase rests and on again when it wakes. An
// implementation without the facility does nothing and says so through isAvailable().
class DisplayPower
{
public:
    virtual ~DisplayPower() = default;

    // Whether the display can be turned off and on.
    virtual bool isAvailable() const = 0;
    // Returns whether the display took the request.
    virtual bool setOn(bool on) = 0;
    // What the display reports; none where it cannot tell.
    virtual std::optional<bool> isOn() const = 0;
};

// The display's power through the run's display control (on X11, DPMS where the display offers
// it). Destroying it turns a display it turned off on again.
class SystemDisplayPower : public DisplayPower
{
public:
    // Without a control: the application's own display's.
    explicit SystemDisplayPower(std::shared_ptr<DisplayControl> control = nullptr);
    ~SystemDisplayPower() override;
    SystemDisplayPower(const SystemDisplayPower &) = delete;
    SystemDisplayPower &operator=(const SystemDisplayPower &) = delete;

    bool isAvailable() const override;
    bool setOn(bool on) override;
    std::optional<bool> isOn() const override;

private:
    std::shared_ptr<DisplayControl> m_control;
    bool m_turnedOff = false;
};
