/*
 * Stores each setting as JSON text in the settings table and parses it again on reading.
 */
#include "storage/SettingsStore.h"

std::optional<nlohmann::ordered_json> SettingsStore::get(const std::string &key)
{
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT value FROM settings WHERE key = ?"),
                            {QString::fromStdString(key)});
    if (!q.next())
        return std::nullopt;
    // With exceptions switched off, text that is not JSON gives a discarded value, which the
    // caller sees as a key that was never stored.
    const auto parsed =
        nlohmann::ordered_json::parse(q.value(0).toString().toStdString(), nullptr, false);
    if (parsed.is_discarded())
        return std::nullopt;
    return parsed;
}

void SettingsStore::putAll(
    const std::vector<std::pair<std::string, nlohmann::ordered_json>> &values)
{
    m_db.transaction();
    try {
        for (const auto &[key, value] : values)
            put(key, value);
        m_db.commit();
    } catch (...) {
        m_db.rollback();
        throw;
    }
}

void SettingsStore::put(const std::string &key, const nlohmann::ordered_json &value)
{
    // The key is the primary key, so a second put replaces the value in the same row.
    m_db.exec(QStringLiteral("INSERT INTO settings (key, value) VALUES (?, ?) "
                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
              {QString::fromStdString(key), QString::fromStdString(value.dump())});
}
