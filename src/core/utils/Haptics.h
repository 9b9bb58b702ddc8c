#pragma once

// A light haptic tap as feedback for a completed action. Desktops and TVs have no vibration
// motor and Qt offers none, so on them the tap is a no-op; the count lets tests see that the
// feedback was asked for.
class Haptics
{
public:
    Haptics() = delete;

    static void lightImpact();
    static int requestCount();
};
