#include "platform/QWindowControl.h"

#include "platform/GuiApplication.h"
#include "platform/ScreenChangeWatch.h"
#include "platform/WindowManagerCheck.h"

#include <QGuiApplication>
#include <QScreen>

#include <chrono>

using namespace std::chrono_literals;

namespace
{
// Long enough for a display server to finish taking an output away and giving it back, short
// enough for the showcase to be back well within two seconds.
constexpr auto kScreenSettle = 300ms;
} // namespace

QWindowControl::QWindowControl(QWindow *window) : m_window(window), m_fixedWindow(window != nullptr)
{
}

QWindowControl::~QWindowControl() = default;

void QWindowControl::initialize()
{
    startScreenWatch();
}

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

void QWindowControl::moveToPrimaryScreen()
{
    QWindow *w = window();
    QScreen *primary = QGuiApplication::primaryScreen();
    if (!w || !primary)
        return;
    const QRect area = primary->availableGeometry();
    QRect target(QPoint(), w->geometry().size().boundedTo(area.size()));
    target.moveCenter(area.center());
    if (w->screen() != primary)
        w->setScreen(primary);
    w->setGeometry(target);
    // Full screen made here restores to a place on this screen.
    if (m_ownFullScreen)
        m_restoreGeometry = target;
}

void QWindowControl::watchScreens(std::function<void()> handler)
{
    m_screensChanged = std::move(handler);
    startScreenWatch();
}

void QWindowControl::startScreenWatch()
{
    if (m_screenWatch || !m_screensChanged || !runningGuiApplication())
        return;
    m_screenWatch = std::make_unique<ScreenChangeWatch>(kScreenSettle);
    QObject::connect(m_screenWatch.get(), &ScreenChangeWatch::settled, m_screenWatch.get(),
                     [this] { m_screensChanged(); });
}
