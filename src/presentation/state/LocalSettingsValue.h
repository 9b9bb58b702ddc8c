#pragma once

#include "presentation/state/AsyncValue.h"
#include "presentation/state/FailureMessage.h"
#include "presentation/state/SettingsBootstrap.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>

// A settings record held as shared state: loading until the start-up sync has completed, then
// the local copy (or the failure to read it). Later changes replace the value directly; after
// each re-read of the server's settings the local copy is read again and shown as refreshed()
// makes it (a copy that cannot be read changes nothing).
template <typename T> class LocalSettingsValue : public AsyncValue<T>
{
public:
    LocalSettingsValue(SettingsBootstrap &bootstrap, std::function<T()> loadLocal, QObject *parent)
        : AsyncValue<T>(parent), m_loadLocal(std::move(loadLocal))
    {
        QObject::connect(&bootstrap, &SettingsBootstrap::refreshed, this,
                         [this] { reloadAfterRefresh(); });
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
    // What a re-read shows, from the local copy it wrote; the copy itself unless overridden.
    virtual T refreshed(T loaded) const { return loaded; }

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
    void reloadAfterRefresh()
    {
        if (this->isLoading())
            return;
        std::optional<T> loaded;
        try {
            loaded = refreshed(m_loadLocal());
        } catch (...) {
            return;
        }
        if (this->value() != loaded)
            this->setData(std::move(*loaded));
    }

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
