/*
 * Couples a showcase page to its screen: once start() has run and a window is set, in either
 * order, the next frame leads to full screen. Key presses pass through keyAction() to
 * setFullscreen(), while exit() and the router's back handler end in leave(). Flags record what
 * the session holds of the platform, so the destructor gives back just that.
 */
#include "boards/vitrin/VitrinSession.h"

#include "platform/DisplayPower.h"
#include "platform/KeepAwake.h"
#include "platform/TvFullscreen.h"
#include "state/AppSettingsState.h"
#include "state/FailureMessage.h"
#include "state/router/Router.h"

namespace
{

const QString kHome = QStringLiteral("/");
const QString kVitrin = QStringLiteral("/vitrin");
} // namespace

VitrinSession::KeyAction VitrinSession::keyAction(int key, bool isAutoRepeat, bool fullscreen)
{
    // A held Esc or F11 acts once, on its first press; its repeats stop here, so that they
    // never reach the application's back keys and leave the page without its exit steps.
    if (isAutoRepeat)
        return key == Qt::Key_Escape || key == Qt::Key_F11 ? KeyAction::Consume : KeyAction::None;
    if (key == Qt::Key_Escape)
        return fullscreen ? KeyAction::LeaveFullscreen : KeyAction::Consume;
    if (key == Qt::Key_F11)
        return fullscreen ? KeyAction::LeaveFullscreen : KeyAction::EnterFullscreen;
    return KeyAction::None;
}

VitrinSession::VitrinSession(QObject *parent) : QObject(parent) {}

VitrinSession::~VitrinSession()
{
    if (m_keepingAwake)
        m_keepAwake->disable();
    if (m_displayOff)
        m_display->setOn(true);
    // A destructor cannot await, so full screen is left through exitSilently() rather than the
    // awaited exit().
    if (m_fullscreen && m_tvFullscreen)
        m_tvFullscreen->exitSilently();
}

void VitrinSession::setPlatform(TvFullscreen *fullscreen, KeepAwake *keepAwake)
{
    m_tvFullscreen = fullscreen;
    m_keepAwake = keepAwake;
}

void VitrinSession::setServices(Router *router, AppSettingsState *settings)
{
    m_router = router;
    m_settings = settings;
    registerBack();
}

void VitrinSession::setWindow(QQuickWindow *window)
{
    m_window = window;
    waitForFirstFrame();
}

void VitrinSession::start()
{
    if (m_started)
        return;
    m_started = true;
    // A session told to rest before it starts takes no hold here; setResting(false) takes it
    // later.
    holdAwake(!m_resting);
    registerBack();
    waitForFirstFrame();
}

// Pairs enable() with disable() by returning early when the hold would not change. Without a
// KeepAwake the flag stays false, so the destructor does not touch the null pointer.
void VitrinSession::holdAwake(bool hold)
{
    if (!m_keepAwake || hold == m_keepingAwake)
        return;
    if (hold)
        m_keepAwake->enable();
    else
        m_keepAwake->disable();
    m_keepingAwake = hold;
}

void VitrinSession::setResting(bool resting)
{
    if (resting == m_resting)
        return;
    m_resting = resting;
    if (resting) {
        holdAwake(false);
        // The result of setOn(false) decides whether waking or the destructor turns the display on
        // again.
        if (m_display)
            m_displayOff = m_display->setOn(false);
        return;
    }
    if (m_displayOff)
        m_display->setOn(true);
    m_displayOff = false;
    if (m_started)
        holdAwake(true);
}

void VitrinSession::registerBack()
{
    // The desktop's back keys leave the showcase the way its close button does.
    if (m_started && m_router)
        m_router->setBackHandler(kVitrin, this, [this] { exit(); });
}

void VitrinSession::waitForFirstFrame()
{
    // The page reaches its window after it was created; whichever comes last hooks the frame.
    if (!m_started || !m_window || m_waitingForFrame)
        return;
    // Never reset, so a window set later does not trigger full screen a second time.
    m_waitingForFrame = true;
    // frameSwapped can be emitted on the render thread: the queued connection moves the call to
    // this object's thread, and single-shot drops the connection after one frame.
    connect(m_window, &QQuickWindow::frameSwapped, this, &VitrinSession::afterFirstFrame,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void VitrinSession::afterFirstFrame()
{
    // Not awaited: the focus request below does not wait for the switch, and setFullscreen()
    // repeats it once the switch is done.
    setFullscreen(true);
    emit focusRequested();
}

QString VitrinSession::fullscreenIcon() const
{
    return m_fullscreen ? QStringLiteral("fullscreen_exit") : QStringLiteral("fullscreen");
}

QString VitrinSession::fullscreenTooltip() const
{
    return m_fullscreen ? QStringLiteral("Tam ekrandan çık (Esc)")
                        : QStringLiteral("Tam ekran (F11)");
}

bool VitrinSession::handleKeyPress(int key, bool isAutoRepeat)
{
    switch (keyAction(key, isAutoRepeat, m_fullscreen)) {
    case KeyAction::None:
        return false;
    case KeyAction::Consume:
        return true;
    case KeyAction::EnterFullscreen:
        setFullscreen(true);
        return true;
    case KeyAction::LeaveFullscreen:
        setFullscreen(false);
        return true;
    }
    return false;
}

void VitrinSession::toggleFullscreen()
{
    setFullscreen(!m_fullscreen);
}

void VitrinSession::exit()
{
    leave();
}

QCoro::Task<> VitrinSession::setFullscreen(bool value)
{
    if (value == m_fullscreen)
        co_return;
    // Lives in the coroutine frame and turns null if the session is destroyed during the await,
    // after which no member may be touched.
    const QPointer<VitrinSession> self(this);
    TvFullscreen *control = m_tvFullscreen;
    if (!control)
        co_return;
    if (value)
        co_await control->enter();
    else
        co_await control->exit();
    if (!self)
        co_return;
    // Set only after the switch has finished, so the icon, the tooltip and the key handling keep
    // the old state until then.
    m_fullscreen = value;
    emit fullscreenChanged();
    emit focusRequested();
}

QCoro::Task<> VitrinSession::leave()
{
    // A second request (the close button and a back key together) leaves only once.
    if (!m_router || !m_settings || m_leaving)
        co_return;
    m_leaving = true;
    const QPointer<VitrinSession> self(this);
    const QPointer<Router> router(m_router);
    AppSettingsState *settings = m_settings;
    if (settings->tvModeEnabled()) {
        QString failure;
        try {
            co_await settings->setTvMode(false);
        } catch (...) {
            // Kept as text because co_await is not allowed inside a catch block, and the steps
            // below still have to run.
            failure = failureMessage(std::current_exception());
        }
        if (!self)
            co_return;
        // A failed switch still leaves: the shop asked to leave the showcase.
        co_await setFullscreen(false);
        if (!self || !router)
            co_return;
        router->go(kHome);
        if (!failure.isEmpty())
            router->notify(failure);
        co_return;
    }
    co_await setFullscreen(false);
    if (!self || !router)
        co_return;
    // With two pages on the stack the showcase is popped; alone on it there is nothing beneath, so
    // it goes home.
    if (router->stack().size() > 1)
        router->pop();
    else
        router->go(kHome);
}
