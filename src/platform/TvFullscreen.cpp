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
    // C++ exceptions carry no stack trace: the second line names the operation and the type.
    qDebug().noquote() << QStringLiteral("TvFullscreen hata: %1\n    at TvFullscreen::%2 (%3)")
                              .arg(what, QLatin1String(operation), type);
}
} // namespace

TvFullscreen::TvFullscreen(std::unique_ptr<WindowControl> control) : m_control(std::move(control))
{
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

void TvFullscreen::exitSilently()
{
    // A QCoro task runs on when its handle is dropped.
    exit();
}

QCoro::Task<> TvFullscreen::runDesktopOp(Operation operation)
{
    if (m_busy)
        co_return;
    m_busy = true;
    std::exception_ptr failure;
    try {
        co_await ensureInitialized();
        if (operation == Operation::Enter)
            co_await enterSequence();
        else
            co_await exitSequence();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        logFailure(failure, operation == Operation::Enter ? "enter" : "exit");
    m_busy = false;
}

QCoro::Task<> TvFullscreen::enterSequence()
{
    if (!m_control->isFullScreen()) {
        m_control->show();
        m_control->focus();
        m_control->setTitleBarHidden(true, false);
        co_await QCoro::sleepFor(kSettlePause);
        m_control->setFullScreen(true);
        m_control->focus();
    }
    m_titleBarHidden = true;
}

QCoro::Task<> TvFullscreen::exitSequence()
{
    if (m_control->isFullScreen()) {
        m_control->setFullScreen(false);
        co_await QCoro::sleepFor(kSettlePause);
    }
    if (m_titleBarHidden) {
        m_control->setTitleBarHidden(false, true);
        m_titleBarHidden = false;
    }
    m_control->show();
    m_control->focus();
}
