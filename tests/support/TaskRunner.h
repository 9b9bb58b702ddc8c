#pragma once

#include "data/services/ApiException.h"

#include <QCoroTask>
#include <QString>
#include <QTest>

#include <exception>
#include <optional>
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
template <typename T> QCoro::Task<> captureOutcome(QCoro::Task<T> task, Outcome<T> *out)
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

template <typename T> Outcome<T> runTask(QCoro::Task<T> task, int timeoutMs = 60000)
{
    Outcome<T> out;
    auto runner = detail::captureOutcome(std::move(task), &out);
    if (!QTest::qWaitFor([&] { return out.done; }, timeoutMs))
        qWarning("runTask: the task did not finish in %d ms", timeoutMs);
    return out;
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
