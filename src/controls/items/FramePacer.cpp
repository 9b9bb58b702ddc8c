/*
 * Keeps one wait at a time going: schedule() arms it, step() signals and arms the next, and
 * activation or a scene change starts the chain.
 */
#include "controls/items/FramePacer.h"

#include <QQuickWindow>
#include <QTimer>

#include <utility>

FramePacer::FramePacer(QQuickItem *parent) : QQuickItem(parent) {}

void FramePacer::setActive(bool active)
{
    if (std::exchange(m_active, active) == active)
        return;
    emit activeChanged();
    schedule();
}

void FramePacer::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        schedule();
}

void FramePacer::schedule()
{
    if (!m_active || m_waiting)
        return;
    m_waiting = true;
    // frameSwapped comes from the render thread: the step runs on this item's thread, after
    // the frame that showed the last step.
    QQuickWindow *shown = window() && window()->isExposed() ? window() : nullptr;
    if (shown)
        connect(shown, &QQuickWindow::frameSwapped, this, &FramePacer::step,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    else
        QTimer::singleShot(0, this, &FramePacer::step);
}

void FramePacer::step()
{
    // Cleared before the emit: a handler that switches active off and on arms the next wait
    // itself, and schedule() below then adds no second one.
    m_waiting = false;
    // A pending wait is not cancelled on deactivation; it ends here.
    if (!m_active)
        return;
    emit framePresented();
    schedule();
}
