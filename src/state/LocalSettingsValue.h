#pragma once

#include "state/AsyncValue.h"
#include "state/FailureMessage.h"
#include "state/SettingsBootstrap.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>

// A settings record held as shared state: loading until the start-up sync has completed, then
// the local copy (or the failure to read it). Later changes replace the value directly; after
// each re-read of the server's settings the local copy is read again and shown as refreshed()
// makes it (a copy that cannot be read changes nothing). While a change is being saved, re-reads
// leave the value alone: the change decides it when the server has answered.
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

    // Shows `next` at once, then runs `save`. Unless a later change has been made meanwhile,
    // the value is `next` once the save succeeded, and what it was before the change once the
    // save failed; the failure reaches the caller.
    QCoro::Task<> change(T next, std::function<QCoro::Task<>(T)> save)
    {
        const std::optional<T> before = valueForChange();
        const quint64 id = ++m_lastChange;
        ++m_changesRunning;
        this->setData(next);
        std::exception_ptr failure;
        try {
            co_await save(next);
        } catch (...) {
            failure = std::current_exception();
        }
        --m_changesRunning;
        if (id == m_lastChange) {
            T settled = failure ? before.value_or(T()) : std::move(next);
            if (this->value() != settled)
                this->setData(std::move(settled));
        }
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    void reloadAfterRefresh()
    {
        if (this->isLoading() || m_changesRunning > 0)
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
    quint64 m_lastChange = 0;
    int m_changesRunning = 0;
};
