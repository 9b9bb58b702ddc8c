#pragma once

#include "client/KeyValueStore.h"

#include <QHash>

// A KeyValueStore that keeps its texts in memory only, for runs that must leave the device's
// store untouched (the headless price check).
class MemoryKeyValueStore : public KeyValueStore
{
public:
    std::optional<QString> value(const QString &key) const override
    {
        const auto it = m_values.constFind(key);
        return it == m_values.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    void setValue(const QString &key, const QString &value) override
    {
        m_values.insert(key, value);
    }
    void remove(const QString &key) override { m_values.remove(key); }

private:
    QHash<QString, QString> m_values;
};
