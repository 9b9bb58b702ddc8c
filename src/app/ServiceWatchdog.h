#pragma once

#include "app/SystemdNotifier.h"

#include <QObject>
#include <QPointer>
#include <QProcessEnvironment>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class PriceRepository;
class QQuickWindow;

// The board's side of a systemd service with Type=notify and a watchdog. It sends "READY=1" once,
// after the window's first frame, and then, every half of the watchdog interval, "WATCHDOG=1"
// only while the board is alive:
//   - the GUI thread turns: the ping timer runs on it, so a blocked GUI thread sends nothing;
//   - while the window is exposed, a frame was drawn within `frameWindow` (each tick asks the
//     window for a frame, so that a board with nothing moving still proves it draws);
//   - while the price repository polls, a poll ended, well or not, within `pollWindow` plus the
//     repository's current poll interval (a minute while the showcase rests, else a second).
// Without pings the manager kills the board and starts it again. A change between healthy and
// not is written once to standard error, with the reason.
class ServiceWatchdog : public QObject
{
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;
    struct Options {
        std::chrono::milliseconds frameWindow{10000};
        std::chrono::milliseconds pollWindow{10000};
        std::function<Clock::time_point()> now = [] { return Clock::now(); };
    };

    // `interval`: the manager's watchdog time (WATCHDOG_USEC); none for no pings, READY only.
    ServiceWatchdog(SystemdNotifier notifier, std::optional<std::chrono::microseconds> interval,
                    Options options, QObject *parent = nullptr);
    ServiceWatchdog(SystemdNotifier notifier, std::optional<std::chrono::microseconds> interval,
                    QObject *parent = nullptr)
        : ServiceWatchdog(std::move(notifier), interval, Options{}, parent)
    {
    }

    // WATCHDOG_USEC when it is set, positive and meant for this process (WATCHDOG_PID, when
    // set, is `pid`); else none.
    static std::optional<std::chrono::microseconds>
    intervalFromEnvironment(const QProcessEnvironment &environment, qint64 pid);

    // The longest a poll may wait for the server before it ends (two attempts, each on the
    // main and then the fallback endpoint, each with `priceTimeout`), plus ten seconds: polls
    // waiting on a server that swallows packets end only then, and a board must not be
    // restarted for the network's fault.
    static std::chrono::milliseconds pollWindowFor(std::chrono::milliseconds priceTimeout,
                                                   std::chrono::milliseconds retryDelay);

    void watchWindow(QQuickWindow *window);
    void watchPolls(PriceRepository *repository);

    // Empty while healthy, else why no ping is sent.
    QString unhealthyReason() const;

private:
    void tick();
    void frameDrawn();

    SystemdNotifier m_notifier;
    Options m_options;
    QTimer m_timer;
    QPointer<QQuickWindow> m_window;
    QPointer<PriceRepository> m_repository;
    bool m_ready = false;
    bool m_healthy = true;
    Clock::time_point m_lastFrame;
    Clock::time_point m_lastPollEnd;
};
