#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppSettingsState;
class Router;

// What the root view shows, from the state of the device settings: the loading shell while
// they load, the error shell with the failure's text when they fail, and the routed application
// once they are there. The router is started on entering the routed state: its first page follows
// the settings as they are then and the first window's size.
class RootShell : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The device settings the shell follows, and the page stack it starts on entering the
    // routed state.
    Q_PROPERTY(AppSettingsState *settings READ settings WRITE setSettings NOTIFY inputsChanged)
    Q_PROPERTY(Router *pages READ pages WRITE setPages NOTIFY inputsChanged)
    // A kiosk run starts on the showcase whatever TV mode says.
    Q_PROPERTY(bool kiosk READ kiosk WRITE setKiosk NOTIFY inputsChanged)
    Q_PROPERTY(Shell shell READ shell NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(Router *router READ router NOTIFY changed)
public:
    enum class Shell { Loading, Error, Routed };
    Q_ENUM(Shell)

    explicit RootShell(QObject *parent = nullptr);

    AppSettingsState *settings() const { return m_settings; }
    void setSettings(AppSettingsState *settings);
    Router *pages() const { return m_pages; }
    void setPages(Router *pages);
    bool kiosk() const { return m_kiosk; }
    void setKiosk(bool kiosk);

    Shell shell() const { return m_shell; }
    QString errorText() const { return m_errorText; }
    // The page stack once the routed application is shown, else null.
    Router *router() const { return m_shell == Shell::Routed ? m_pages.data() : nullptr; }

signals:
    void inputsChanged();
    void changed();

private:
    void update();

    QPointer<AppSettingsState> m_settings;
    QPointer<Router> m_pages;
    bool m_kiosk = false;
    Shell m_shell = Shell::Loading;
    QString m_errorText;
};
