#pragma once

#include <QString>

#include <nlohmann/json.hpp>

// The headlines of news.php, from a JSON file: either a list of items or an object whose
// "items" is one; each item has "title" and optionally "source" and "published_at". The file
// is read again when it changes; items without a text title are left out. No file: no items.
class NewsSource
{
public:
    explicit NewsSource(QString path) : m_path(std::move(path)) {}

    // {"items": [at most `limit` items]}
    nlohmann::ordered_json items(int limit);

private:
    void refresh();

    QString m_path;
    qint64 m_seenMtimeMs = -1;
    qint64 m_seenSize = -1;
    nlohmann::ordered_json m_items = nlohmann::ordered_json::array();
};
