/*
 * Funnels the screen signals it connects to into one single-shot timer whose timeout is emitted as
 * settled(). Screens present at construction are hooked up by the constructor, later ones as they
 * are added.
 */
#include "platform/ScreenChangeWatch.h"

#include <QGuiApplication>
#include <QScreen>

ScreenChangeWatch::ScreenChangeWatch(std::chrono::milliseconds settle, QObject *parent)
    : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settle);
    connect(&m_settle, &QTimer::timeout, this, &ScreenChangeWatch::settled);

    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        watchScreen(screen);
        changed();
    });
    connect(app, &QGuiApplication::screenRemoved, this, &ScreenChangeWatch::changed);
    connect(app, &QGuiApplication::primaryScreenChanged, this, &ScreenChangeWatch::changed);
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens)
        watchScreen(screen);
}

void ScreenChangeWatch::watchScreen(QScreen *screen)
{
    // A TV that comes back in another mode keeps its output but changes its size.
    connect(screen, &QScreen::geometryChanged, this, &ScreenChangeWatch::changed);
}

void ScreenChangeWatch::changed()
{
    // Starting a running timer restarts it: with a settle time of 1000 ms, changes at 0 and 700 ms
    // give one settled() at about 1700 ms.
    m_settle.start();
}
