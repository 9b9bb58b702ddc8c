/*
 * Changes and queries one window, looked up afresh on each call: either a fixed one or the
 * application's first top-level window. Without a window the calls do nothing and isFullScreen()
 * gives false. Entering full screen records whether the window was maximised, and leaving it
 * restores that state.
 */
#include "core/utils/QWindowControl.h"

#include "core/utils/GuiApplication.h"

#include <QGuiApplication>

QWindow *QWindowControl::window() const
{
    if (m_fixedWindow || !runningGuiApplication())
        return m_window;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return windows.isEmpty() ? nullptr : windows.first();
}

bool QWindowControl::isFullScreen() const
{
    const QWindow *w = window();
    return w && (w->windowStates() & Qt::WindowFullScreen);
}

void QWindowControl::setFullScreen(bool fullScreen)
{
    QWindow *w = window();
    if (!w)
        return;
    if (fullScreen) {
        // Must be read before showFullScreen() changes the window states.
        m_restoreState =
            (w->windowStates() & Qt::WindowMaximized) ? Qt::WindowMaximized : Qt::WindowNoState;
        w->showFullScreen();
    } else if (m_restoreState == Qt::WindowMaximized) {
        w->showMaximized();
    } else {
        w->showNormal();
    }
}

void QWindowControl::setTitleBarHidden(bool hidden, bool windowButtonsVisible)
{
    QWindow *w = window();
    if (!w)
        return;
    // Qt has no separate switch for the buttons: they come and go with the frame.
    Q_UNUSED(windowButtonsVisible);
    // Taken before setFlag(), so that a window that was already hidden stays hidden.
    const bool wasVisible = w->isVisible();
    w->setFlag(Qt::FramelessWindowHint, hidden);
    // Changing the frame may hide the window on some platforms.
    if (wasVisible && !w->isVisible())
        w->setVisible(true);
}

void QWindowControl::show()
{
    if (QWindow *w = window())
        w->show();
}

void QWindowControl::focus()
{
    if (QWindow *w = window()) {
        // raise() changes only the stacking order; requestActivate() asks for the keyboard focus.
        w->raise();
        w->requestActivate();
    }
}
