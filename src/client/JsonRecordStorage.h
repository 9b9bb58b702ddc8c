#pragma once

#include "client/JsonObjectText.h"
#include "client/KeyValueStore.h"

#include <nlohmann/json.hpp>

#include <optional>

// A record the device keeps for itself as one JSON text under a fixed key of the local store.
// load() gives the record read from that text, or the record for "nothing stored" when the key
// is absent or holds an empty text; a stored text that is not a JSON object throws
// JsonFormatFailure. save() writes the record's toJson() as compact text.
template <typename Record> class JsonRecordStorage
{
public:
    Record load() const
    {
        const std::optional<QString> text = m_store.value(QLatin1String(m_key));
        if (!text || text->isEmpty())
            return m_absent();
        return m_read(JsonObjectText::parse(*text));
    }

    void save(const Record &record)
    {
        m_store.setValue(QLatin1String(m_key), JsonObjectText::serialize(record.toJson()));
    }

protected:
    using Absent = Record (*)();
    using Reader = Record (*)(const nlohmann::ordered_json &);

    JsonRecordStorage(KeyValueStore &store, const char *key, Absent absent, Reader read)
        : m_store(store), m_key(key), m_absent(absent), m_read(read)
    {
    }

private:
    KeyValueStore &m_store;
    const char *m_key;
    Absent m_absent;
    Reader m_read;
};
