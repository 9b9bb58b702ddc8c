#pragma once

#include "presentation/state/AsyncValue.h"
#include "presentation/state/FailureMessage.h"
#include "presentation/state/SettingsBootstrap.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>

// A settings record held as shared state: loading until the start-up sync has completed, then
// the local copy (or the failure to read it). Later changes replace the value directly.
template <typename T> class LocalSettingsValue : public AsyncValue<T>
{
public:
    LocalSettingsValue(SettingsBootstrap &bootstrap, std::function<T()> loadLocal, QObject *parent)
        : AsyncValue<T>(parent), m_loadLocal(std::move(loadLocal))
    {
        if (bootstrap.isDone()) {
            build();
            return;
        }
        m_waiting =
            QObject::connect(&bootstrap, &AsyncValueBase::changed, this, [this, &bootstrap] {
                if (!bootstrap.isDone())
                    return;
                QObject::disconnect(m_waiting);
                build();
            });
    }

protected:
    // The value a change starts from: the current (or previous) value, none when there is none;
    // in the failure state without a previous value the stored failure is raised again.
    std::optional<T> valueForChange() const
    {
        if (this->hasError() && !this->hasValue() && m_failure)
            std::rethrow_exception(m_failure);
        return this->value();
    }

    // Shows `next` at once, then runs `save`. When the save fails, the value goes back to what
    // it was before the change (unless a later change has replaced it meanwhile) and the
    // failure reaches the caller.
    QCoro::Task<> change(T next, std::function<QCoro::Task<>(T)> save)
    {
        const std::optional<T> before = valueForChange();
        this->setData(next);
        std::exception_ptr failure;
        try {
            co_await save(next);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure)
            co_return;
        if (this->value() == next)
            this->setData(before.value_or(T()));
        std::rethrow_exception(failure);
    }

private:
    void build()
    {
        try {
            this->setData(m_loadLocal());
        } catch (...) {
            m_failure = std::current_exception();
            this->setError(failureMessage(m_failure, FailureText::Origin::device), false);
        }
    }

    std::function<T()> m_loadLocal;
    QMetaObject::Connection m_waiting;
    std::exception_ptr m_failure;
};
