#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppSettingsNotifier;
class ProviderScope;
class TvFullscreen;

// The admin settings page: its body follows the device settings (loading, failure text, or the
// page), it offers the TV-mode switch only where the view is large enough for the showcase, and
// it carries out the switch: the setting goes to the server first; once it is there, switching on
// enters full screen and replaces the page stack with the showcase, switching off leaves full
// screen and replaces it with the admin products page. A switch the server did not take goes
// back to where it was; the failure is logged and shown as a notice. Moves are skipped once the
// page is gone.
class AdminSettingsScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("presentation/providers/ProviderScope.h")
    Q_PROPERTY(ProviderScope *scope READ scope WRITE setScope NOTIFY scopeChanged)
    // The page's size in logical pixels.
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY viewSizeChanged)
    Q_PROPERTY(State state READ state NOTIFY settingsChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY settingsChanged)
    Q_PROPERTY(bool tvModeEnabled READ tvModeEnabled NOTIFY settingsChanged)
    Q_PROPERTY(bool supportsTvMode READ supportsTvMode NOTIFY viewSizeChanged)
public:
    enum class State { Loading, Error, Data };
    Q_ENUM(State)

    explicit AdminSettingsScreenModel(QObject *parent = nullptr);

    ProviderScope *scope() const { return m_scope; }
    void setScope(ProviderScope *scope);
    QSizeF viewSize() const { return m_viewSize; }
    void setViewSize(QSizeF size);
    // The full-screen control the switch acts through (the program's own unless set).
    void setFullscreen(TvFullscreen *fullscreen) { m_fullscreen = fullscreen; }

    State state() const;
    QString errorText() const;
    bool tvModeEnabled() const;
    bool supportsTvMode() const;

    // The switch's action.
    Q_INVOKABLE void setTvMode(bool enabled);
    // The same, completing when the page has moved (or the switch ended without moving).
    QCoro::Task<> setTvModeAsync(bool enabled);
    // Back to the page below (the admin products page).
    Q_INVOKABLE void back();

signals:
    void scopeChanged();
    void viewSizeChanged();
    void settingsChanged();

private:
    QPointer<ProviderScope> m_scope;
    QPointer<AppSettingsNotifier> m_settings;
    QSizeF m_viewSize;
    TvFullscreen *m_fullscreen;
};
