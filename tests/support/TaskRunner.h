#pragma once

#include "client/ApiException.h"

#include <QCoroTask>
#include <QString>
#include <QTest>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>

// Runs a coroutine to completion in a test, keeping either its value or its failure.
// (QCoro::waitFor never returns when the task throws.)
template <typename T> struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
};
template <> struct Outcome<void> {
    std::exception_ptr error;
    bool done = false;
};

namespace detail
{
template <typename T>
QCoro::Task<> captureOutcome(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> out)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await std::move(task);
        else
            out->value = co_await std::move(task);
    } catch (...) {
        out->error = std::current_exception();
    }
    out->done = true;
}
} // namespace detail

// A task that does not finish in `timeoutMs` is reported as failed. The outcome is shared with
// the coroutine, which may go on after the time-out and still writes into it.
template <typename T> Outcome<T> runTask(QCoro::Task<T> task, int timeoutMs = 60000)
{
    auto out = std::make_shared<Outcome<T>>();
    auto runner = detail::captureOutcome(std::move(task), out);
    if (!QTest::qWaitFor([&] { return out->done; }, timeoutMs)) {
        Outcome<T> unfinished;
        unfinished.error = std::make_exception_ptr(std::runtime_error(
            "runTask: the task did not finish in " + std::to_string(timeoutMs) + " ms"));
        return unfinished;
    }
    return *out;
}

// The ApiException message of a failure, or "<type: what>" for any other failure.
inline QString failureText(const std::exception_ptr &error)
{
    if (!error)
        return QStringLiteral("<no failure>");
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e.message;
    } catch (const std::exception &e) {
        return QStringLiteral("<%1: %2>")
            .arg(QString::fromLatin1(typeid(e).name()), QString::fromUtf8(e.what()));
    } catch (...) {
        return QStringLiteral("<unknown>");
    }
}

template <typename E> bool failedWith(const std::exception_ptr &error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const E &) {
        return true;
    } catch (...) {
        return false;
    }
}
