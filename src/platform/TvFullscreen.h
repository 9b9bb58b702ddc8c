#pragma once

#include "platform/WindowControl.h"

#include <QCoro/QCoroTask>
#include <memory>

// Puts the program's window into full screen without a title bar for the showcase and takes it
// out again. Operations never overlap: a request made while one runs is dropped (not queued) and
// completes at once. A failing window control is logged ("TvFullscreen hata: ...") and
// swallowed, so callers always see a normal completion. The program's one is
// part of its platform services, over the application's window; tests build their own over a
// recording control.
class TvFullscreen
{
public:
    explicit TvFullscreen(std::unique_ptr<WindowControl> control);

    // Initialises the window control; a failure reaches the caller.
    QCoro::Task<> ensureInitialized();
    QCoro::Task<> enter();
    QCoro::Task<> exit();
    // Starts exit() and returns at once, for callers that cannot wait (a view being torn down).
    void exitSilently();

    // An operation is running.
    bool isBusy() const { return m_busy; }
    // enter() hid the title bar and no exit() has restored it yet.
    bool titleBarHidden() const { return m_titleBarHidden; }

private:
    enum class Operation { Enter, Exit };

    QCoro::Task<> runDesktopOp(Operation operation);
    QCoro::Task<> enterSequence();
    QCoro::Task<> exitSequence();

    std::unique_ptr<WindowControl> m_control;
    bool m_busy = false;
    bool m_titleBarHidden = false;
};
