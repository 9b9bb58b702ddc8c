#include "platform/TvFullscreen.h"

#include <QCoro/QCoroTimer>
#include <QDebug>
#include <chrono>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <typeinfo>

using namespace std::chrono_literals;

namespace
{
// The pause between hiding the title bar and going full screen (and between leaving full screen
// and restoring the title bar), so that the window manager applies the first change first.
constexpr auto kSettlePause = 80ms;

// The pause itself, on a precise timer: a coarse one (QCoro::sleepFor's) may end it early.
QCoro::Task<> settle()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(kSettlePause);
    co_await qCoro(timer).waitForTimeout();
}

QString typeName(const std::type_info &type)
{
    int status = 0;
    char *name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString result = QString::fromLatin1(status == 0 && name ? name : type.name());
    std::free(name);
    return result;
}

void logFailure(std::exception_ptr failure, const char *operation)
{
    QString what;
    QString type;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        what = QString::fromLocal8Bit(e.what());
        type = typeName(typeid(e));
    } catch (...) {
        what = QStringLiteral("unknown failure");
        type = QStringLiteral("unknown");
    }
    // C++ exceptions carry no stack trace: the operation and the type stand in for it. One line,
    // so that journald keeps it whole (a line break in `what` too becomes a space).
    qDebug().noquote() << QStringLiteral("TvFullscreen hata: %1 (at TvFullscreen::%2, %3)")
                              .arg(what.simplified(), QLatin1String(operation), type);
}
} // namespace

TvFullscreen::TvFullscreen(std::unique_ptr<WindowControl> control) : m_control(std::move(control))
{
    // The control, and with it the watch, goes before this object does.
    m_control->watchScreens([this] { refit(); });
}

QCoro::Task<> TvFullscreen::ensureInitialized()
{
    m_control->initialize();
    co_return;
}

QCoro::Task<> TvFullscreen::enter()
{
    co_await runDesktopOp(Operation::Enter);
}

QCoro::Task<> TvFullscreen::exit()
{
    co_await runDesktopOp(Operation::Exit);
}

QCoro::Task<> TvFullscreen::refit()
{
    co_await runDesktopOp(Operation::Refit);
}

void TvFullscreen::exitSilently()
{
    // A QCoro task runs on when its handle is dropped.
    exit();
}

QCoro::Task<> TvFullscreen::runDesktopOp(Operation operation)
{
    if (m_busy) {
        // A screen change is not dropped: the window would stay where the change left it.
        if (operation == Operation::Refit)
            m_refitPending = true;
        co_return;
    }
    m_busy = true;
    std::exception_ptr failure;
    try {
        co_await ensureInitialized();
        switch (operation) {
        case Operation::Enter:
            co_await enterSequence();
            break;
        case Operation::Exit:
            co_await exitSequence();
            break;
        case Operation::Refit:
            co_await refitSequence();
            break;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        logFailure(failure, operation == Operation::Enter  ? "enter"
                            : operation == Operation::Exit ? "exit"
                                                           : "refit");
    m_busy = false;
    if (m_refitPending) {
        m_refitPending = false;
        // Runs on by itself; it returns at its first pause.
        refit();
    }
}

QCoro::Task<> TvFullscreen::enterSequence()
{
    if (!m_control->isFullScreen()) {
        m_control->show();
        m_control->focus();
        m_control->setTitleBarHidden(true, false);
        co_await settle();
        m_control->setFullScreen(true);
        m_control->focus();
    }
    m_titleBarHidden = true;
    m_fullScreenWanted = true;
}

QCoro::Task<> TvFullscreen::exitSequence()
{
    if (m_control->isFullScreen()) {
        m_control->setFullScreen(false);
        co_await settle();
    }
    m_fullScreenWanted = false;
    if (m_titleBarHidden) {
        m_control->setTitleBarHidden(false, true);
        m_titleBarHidden = false;
    }
    m_control->show();
    m_control->focus();
}

QCoro::Task<> TvFullscreen::refitSequence()
{
    if (!m_fullScreenWanted)
        co_return;
    // Full screen is left first: a window manager keeps a full-screen window where it is.
    if (m_control->isFullScreen()) {
        m_control->setFullScreen(false);
        co_await settle();
    }
    m_control->moveToPrimaryScreen();
    m_control->show();
    co_await settle();
    m_control->setFullScreen(true);
    m_control->focus();
}
