#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Paces work on the window's frames: while `active`, framePresented() is emitted once after
// each frame the window presents, so that a view hands the scene one share of a change per
// frame. Without a window on screen nothing is drawn to wait for: the steps then follow one
// another through the event loop. A view binds `active` to whether work waits and does one
// step in onFramePresented.
class FramePacer : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
public:
    explicit FramePacer(QQuickItem *parent = nullptr);

    bool active() const { return m_active; }
    void setActive(bool active);

signals:
    void activeChanged();
    void framePresented();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    // Waits for the next presented frame (or the next turn of the event loop) when active.
    void schedule();
    void step();

    bool m_active = false;
    bool m_waiting = false;
};
