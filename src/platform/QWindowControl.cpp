#include "platform/QWindowControl.h"

#include "platform/GuiApplication.h"
#include "platform/WindowManagerCheck.h"

#include <QGuiApplication>
#include <QScreen>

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
    return w && (m_ownFullScreen || (w->windowStates() & Qt::WindowFullScreen));
}

void QWindowControl::setFullScreen(bool fullScreen)
{
    QWindow *w = window();
    if (!w)
        return;
    if (m_ownFullScreen && !fullScreen) {
        m_ownFullScreen = false;
        w->setFlags(m_restoreFlags);
        w->setGeometry(m_restoreGeometry);
        if (!w->isVisible())
            w->setVisible(true);
        return;
    }
    if (fullScreen && !m_ownFullScreen && w->screen() && !WindowManagerCheck::offersFullScreen(w)) {
        m_ownFullScreen = true;
        m_restoreGeometry = w->geometry();
        m_restoreFlags = w->flags();
        w->setFlag(Qt::FramelessWindowHint, true);
        w->setGeometry(w->screen()->geometry());
        if (!w->isVisible())
            w->setVisible(true);
        // Nobody else raises the window or hands it the keyboard.
        w->raise();
        w->requestActivate();
        return;
    }
    if (fullScreen) {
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
        w->raise();
        w->requestActivate();
    }
}
