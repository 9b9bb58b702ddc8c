#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppSettingsState;
class DisplayPower;
class KeepAwake;
class Router;
class TvFullscreen;

// The showcase's hold on the shop's screen. Once started it keeps the display awake, puts the
// window into full screen after its first frame, answers F11 and Esc, and registers the router's
// back keys. Leaving (the close button, "Geri", or a back key) switches TV mode off when it is on,
// takes the window out of full screen and goes back. Destroying the session lets the display sleep
// and leaves full screen. Every awaited step checks that the session still lives.
//
// Outside the opening hours the session rests (setResting): it gives up its keep-awake hold so the
// TV and the desktop may blank the screen, and turns the display off where it can; waking turns
// the display on and takes the hold again.
class VitrinSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the showcase")
    Q_PROPERTY(bool fullscreen READ fullscreen NOTIFY fullscreenChanged)
    Q_PROPERTY(QString fullscreenIcon READ fullscreenIcon NOTIFY fullscreenChanged)
    Q_PROPERTY(QString fullscreenTooltip READ fullscreenTooltip NOTIFY fullscreenChanged)
    // The window it holds (set by the showcase's view).
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow)
public:
    // What a key press does (key-down only; the view never passes key releases). Only a first
    // press acts; the auto-repeats of a held Esc or F11 are consumed.
    enum class KeyAction { None, Consume, EnterFullscreen, LeaveFullscreen };
    static KeyAction keyAction(int key, bool isAutoRepeat, bool fullscreen);

    explicit VitrinSession(QObject *parent = nullptr);
    ~VitrinSession() override;

    // The page stack the session leaves, and the settings whose TV mode it switches off.
    void setServices(Router *router, AppSettingsState *settings);
    // The full screen and keep-awake the session holds; set before start().
    void setPlatform(TvFullscreen *fullscreen, KeepAwake *keepAwake);
    // The display turned off while resting; none for a board without one.
    void setDisplayPower(DisplayPower *display) { m_display = display; }
    void setWindow(QQuickWindow *window);
    QQuickWindow *window() const { return m_window; }

    // Keep-awake on, the back keys, full screen after the first frame.
    void start();
    // Called once the window has shown its first frame (connected by start()).
    void afterFirstFrame();
    // Rests (no keep-awake, display off) or wakes (display on, keep-awake held again).
    void setResting(bool resting);
    bool isResting() const { return m_resting; }

    bool fullscreen() const { return m_fullscreen; }
    QString fullscreenIcon() const;
    QString fullscreenTooltip() const;

    // Returns whether the key press was handled.
    Q_INVOKABLE bool handleKeyPress(int key, bool isAutoRepeat);
    Q_INVOKABLE void toggleFullscreen();
    // The close button and the failure view's "Geri".
    Q_INVOKABLE void exit();

    QCoro::Task<> setFullscreen(bool value);
    QCoro::Task<> leave();

signals:
    void fullscreenChanged();
    // The view should give the showcase keyboard focus.
    void focusRequested();

private:
    void holdAwake(bool hold);
    void waitForFirstFrame();
    void registerBack();

    QPointer<Router> m_router;
    QPointer<AppSettingsState> m_settings;
    QPointer<QQuickWindow> m_window;
    TvFullscreen *m_tvFullscreen = nullptr;
    KeepAwake *m_keepAwake = nullptr;
    DisplayPower *m_display = nullptr;
    bool m_started = false;
    bool m_resting = false;
    bool m_displayOff = false;
    bool m_keepingAwake = false;
    bool m_waitingForFrame = false;
    bool m_fullscreen = false;
    bool m_leaving = false;
};
