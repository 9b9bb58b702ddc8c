#pragma once

#include "platform/WindowControl.h"

#include <QPointer>
#include <QWindow>

#include <memory>

class ScreenChangeWatch;

// WindowControl over a QWindow: the given one, or else the application's first top-level window
// at the time of each call. Without a window every operation does nothing. Where no window
// manager offers full screen (a bare X session), full screen is made here: the window loses its
// frame, takes its screen's geometry and the keyboard focus; leaving gives back the geometry and
// flags it had. Screen changes are told once they have settled (see ScreenChangeWatch).
class QWindowControl : public WindowControl
{
public:
    explicit QWindowControl(QWindow *window = nullptr);
    ~QWindowControl() override;

    void initialize() override;
    bool isFullScreen() const override;
    void setFullScreen(bool fullScreen) override;
    void setTitleBarHidden(bool hidden, bool windowButtonsVisible) override;
    void show() override;
    void focus() override;
    void moveToPrimaryScreen() override;
    void watchScreens(std::function<void()> handler) override;

private:
    QWindow *window() const;
    // The screen watch starts once the application exists.
    void startScreenWatch();

    QPointer<QWindow> m_window;
    bool m_fixedWindow;
    // The state to return to when full screen is left.
    Qt::WindowState m_restoreState = Qt::WindowNoState;
    // Full screen made by this control, and what the window had before it.
    bool m_ownFullScreen = false;
    QRect m_restoreGeometry;
    Qt::WindowFlags m_restoreFlags;
    std::function<void()> m_screensChanged;
    std::unique_ptr<ScreenChangeWatch> m_screenWatch;
};
