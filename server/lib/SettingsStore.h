#pragma once

#include "Database.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// Stored JSON values under names ("store_profile", "app_settings"), one row each.
class SettingsStore
{
public:
    explicit SettingsStore(Database &db) : m_db(db) {}

    std::optional<nlohmann::ordered_json> get(const std::string &key);
    void put(const std::string &key, const nlohmann::ordered_json &value);

private:
    Database &m_db;
};
