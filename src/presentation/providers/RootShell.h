#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppSettingsNotifier;
class ProviderScope;
class Router;

// What the root view shows, from the state of the device settings: the loading shell while
// they load, the error shell with the failure's text when they fail, and the routed application
// once they are there. The router is first read (and so built) on entering the routed state.
class RootShell : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ProviderScope *scope READ scope WRITE setScope NOTIFY scopeChanged)
    Q_PROPERTY(Shell shell READ shell NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(Router *router READ router NOTIFY changed)
public:
    enum class Shell { Loading, Error, Routed };
    Q_ENUM(Shell)

    explicit RootShell(QObject *parent = nullptr);

    ProviderScope *scope() const { return m_scope; }
    void setScope(ProviderScope *scope);

    Shell shell() const { return m_shell; }
    QString errorText() const { return m_errorText; }
    // Null until the routed application is shown.
    Router *router() const { return m_router; }

signals:
    void scopeChanged();
    void changed();

private:
    void update();

    QPointer<ProviderScope> m_scope;
    QPointer<AppSettingsNotifier> m_settings;
    QPointer<Router> m_router;
    Shell m_shell = Shell::Loading;
    QString m_errorText;
};
