// The app state draws nothing: Qt Gui is allowed, Qt Quick is not.
#include <QGuiApplication>
#include <QQuickItem>

bool hasItem()
{
    return QGuiApplication::instance() && QQuickItem().isEnabled();
}
