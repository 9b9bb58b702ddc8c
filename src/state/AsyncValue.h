#pragma once

#include "state/AsyncValueBase.h"

#include <optional>

// AsyncValueBase holding a value of type T. The shared state objects of settings, profile, news,
// the admin list and the price stream derive from it.
template <typename T> class AsyncValue : public AsyncValueBase
{
public:
    using AsyncValueBase::AsyncValueBase;

    bool hasValue() const override { return m_value.has_value(); }
    // The current value (the previous one while reloading or after a failed reload, if kept).
    const std::optional<T> &value() const { return m_value; }

    void setData(T value)
    {
        m_value = std::move(value);
        setStatus(Status::Data);
    }
    void setLoading(bool keepPrevious = true)
    {
        if (!keepPrevious)
            m_value.reset();
        setStatus(Status::Loading);
    }
    void setError(QString message, bool keepPrevious = true)
    {
        if (!keepPrevious)
            m_value.reset();
        setStatus(Status::Error, std::move(message));
    }

private:
    std::optional<T> m_value;
};
