#include "app/ServiceWatchdog.h"

#include "client/PriceRepository.h"

#include <QQuickWindow>

#include <algorithm>
#include <cstdio>

using namespace std::chrono_literals;

namespace
{
qint64 wholeSeconds(ServiceWatchdog::Clock::duration duration)
{
    return std::chrono::duration_cast<std::chrono::seconds>(duration).count();
}
} // namespace

ServiceWatchdog::ServiceWatchdog(SystemdNotifier notifier,
                                 std::optional<std::chrono::microseconds> interval, Options options,
                                 QObject *parent)
    : QObject(parent), m_notifier(std::move(notifier)), m_options(std::move(options))
{
    m_lastFrame = m_lastPollEnd = m_options.now();
    if (!interval || !m_notifier.isOpen())
        return;
    // Twice per watchdog interval, as the manager advises, so one late tick does no harm.
    const auto period = std::chrono::duration_cast<std::chrono::milliseconds>(*interval / 2);
    m_timer.setInterval(std::max(period, 1ms));
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ServiceWatchdog::tick);
    m_timer.start();
}

std::optional<std::chrono::microseconds>
ServiceWatchdog::intervalFromEnvironment(const QProcessEnvironment &environment, qint64 pid)
{
    bool ok = false;
    const qulonglong usec = environment.value(QStringLiteral("WATCHDOG_USEC")).toULongLong(&ok);
    // Beyond a day the value is not a watchdog a board can serve; it is refused like garbage.
    if (!ok || usec == 0 || usec > 86'400'000'000ULL)
        return std::nullopt;
    const QString watchdogPid = environment.value(QStringLiteral("WATCHDOG_PID"));
    if (!watchdogPid.isEmpty() && watchdogPid.toLongLong(&ok) != pid)
        return std::nullopt;
    return std::chrono::microseconds(qint64(usec));
}

std::chrono::milliseconds ServiceWatchdog::pollWindowFor(std::chrono::milliseconds priceTimeout,
                                                         std::chrono::milliseconds retryDelay)
{
    return 2 * (2 * priceTimeout) + retryDelay + 10s;
}

void ServiceWatchdog::watchWindow(QQuickWindow *window)
{
    m_window = window;
    m_lastFrame = m_options.now();
    connect(window, &QQuickWindow::frameSwapped, this, &ServiceWatchdog::frameDrawn);
    // A window that drew before it was handed over draws once more.
    window->update();
}

void ServiceWatchdog::watchPolls(PriceRepository *repository)
{
    m_repository = repository;
    m_lastPollEnd = m_options.now();
    connect(repository, &PriceRepository::pollEnded, this,
            [this] { m_lastPollEnd = m_options.now(); });
}

void ServiceWatchdog::frameDrawn()
{
    // Runs on the GUI thread: a render thread's frameSwapped arrives queued.
    m_lastFrame = m_options.now();
    if (!m_ready) {
        m_ready = true;
        m_notifier.send("READY=1");
    }
}

QString ServiceWatchdog::unhealthyReason() const
{
    const Clock::time_point now = m_options.now();
    if (m_window && m_window->isExposed() && now - m_lastFrame > m_options.frameWindow)
        return QStringLiteral("no frame drawn for %1 s").arg(wholeSeconds(now - m_lastFrame));
    // The window counts from the last poll's end, and the next poll starts only an interval
    // later: a board resting on one poll a minute gets that minute besides.
    if (m_repository && m_repository->isPolling() &&
        now - m_lastPollEnd > m_options.pollWindow + m_repository->currentPollInterval())
        return QStringLiteral("no price poll ended for %1 s")
            .arg(wholeSeconds(now - m_lastPollEnd));
    return {};
}

void ServiceWatchdog::tick()
{
    const Clock::time_point now = m_options.now();
    // A hidden window draws nothing and a stopped poll loop ends nothing: those checks wait,
    // and their time starts again when the window shows or the polls start.
    if (m_window && m_window->isExposed())
        m_window->update();
    else
        m_lastFrame = now;
    if (!m_repository || !m_repository->isPolling())
        m_lastPollEnd = now;

    const QString reason = unhealthyReason();
    const bool healthy = reason.isEmpty();
    if (healthy != m_healthy) {
        m_healthy = healthy;
        if (healthy)
            std::fprintf(stderr, "tavik-rivo: watchdog: healthy again, pings resume\n");
        else
            std::fprintf(stderr, "tavik-rivo: watchdog: %s; pings held back\n", qPrintable(reason));
    }
    if (healthy)
        m_notifier.send("WATCHDOG=1");
}
