#pragma once

#include "state/context/ScreenParts.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the root view shows, from the state of the device settings: the loading shell while
// they load, the error shell with the failure's text when they fail, and the routed application
// once they are there. The router is started on entering the routed state: its first page follows
// the settings as they are then and the first window's size.
class RootShell : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/router/Router.h")
    // The device settings the shell follows, the page stack it starts on entering the routed
    // state, and whether this is a kiosk run.
    Q_PROPERTY(ScreenParts *parts READ parts WRITE setParts NOTIFY partsChanged REQUIRED)
    Q_PROPERTY(Shell shell READ shell NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The page stack once the routed application is shown, else null.
    Q_PROPERTY(Router *router READ router NOTIFY changed)
public:
    enum class Shell { Loading, Error, Routed };
    Q_ENUM(Shell)

    explicit RootShell(QObject *parent = nullptr);

    ScreenParts *parts() const { return m_parts; }
    void setParts(ScreenParts *parts);

    Shell shell() const { return m_shell; }
    QString errorText() const { return m_errorText; }
    Router *router() const;

signals:
    void partsChanged();
    void changed();

private:
    void update();

    QPointer<ScreenParts> m_parts;
    Shell m_shell = Shell::Loading;
    QString m_errorText;
};
