#pragma once

#include <functional>

// The desktop window control that full-screen switching acts through. Every operation may throw
// (a std::exception) when the platform refuses it; an implementation without a window does
// nothing and reports "not full screen".
class WindowControl
{
public:
    virtual ~WindowControl() = default;

    virtual void initialize() = 0;
    virtual bool isFullScreen() const = 0;
    virtual void setFullScreen(bool fullScreen) = 0;
    // Hides or restores the title bar; the window buttons go with it.
    virtual void setTitleBarHidden(bool hidden, bool windowButtonsVisible) = 0;
    virtual void show() = 0;
    virtual void focus() = 0;

    // Puts the window on the primary screen, keeping its size where it fits. A control without
    // screens does nothing.
    virtual void moveToPrimaryScreen() {}
    // Calls `handler` each time the screens have settled after one came or went, changed its
    // geometry, or the primary screen changed. A control without screens never calls it.
    virtual void watchScreens(std::function<void()> handler) { (void)handler; }
};
