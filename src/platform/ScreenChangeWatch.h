#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class QScreen;

// Tells once the screens have settled after a change: a screen came or went, a screen's
// geometry changed, or another screen became the primary one. A TV switched off and on makes
// the display server remove its output and add it back, often in several steps within a
// second; they are told as one, `settle` after the last of them.
class ScreenChangeWatch : public QObject
{
    Q_OBJECT
public:
    explicit ScreenChangeWatch(std::chrono::milliseconds settle, QObject *parent = nullptr);

signals:
    void settled();

private:
    void watchScreen(QScreen *screen);
    void changed();

    QTimer m_settle;
};
