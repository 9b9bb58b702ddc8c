#pragma once

#include "storage/Database.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Stored JSON values under names ("store_profile", "app_settings"), one row each.
class SettingsStore
{
public:
    explicit SettingsStore(Database &db) : m_db(db) {}

    std::optional<nlohmann::ordered_json> get(const std::string &key);
    void put(const std::string &key, const nlohmann::ordered_json &value);
    // Stores several values in one transaction: all or none.
    void putAll(const std::vector<std::pair<std::string, nlohmann::ordered_json>> &values);

private:
    Database &m_db;
};
