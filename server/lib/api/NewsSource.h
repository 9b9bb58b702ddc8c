#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <functional>

// The headlines of news.php, from a JSON file: either a list of items or an object whose
// "items" is one; each item has "title" and optionally "source" and "published_at". The file
// is read again when it changes; items without a text title are left out. No file: no items.
// A rotating source has no file: it makes up a few market headlines that change every period,
// so that a board's news refresh has something new to show (soak runs, demos).
class NewsSource
{
public:
    explicit NewsSource(QString path) : m_path(std::move(path)) {}

    static NewsSource rotating(int periodSeconds, std::function<qint64()> nowMs);

    // {"items": [at most `limit` items]}
    nlohmann::ordered_json items(int limit);

private:
    void refresh();
    nlohmann::ordered_json rotatingItems() const;

    QString m_path;
    qint64 m_seenMtimeMs = -1;
    qint64 m_seenSize = -1;
    nlohmann::ordered_json m_items = nlohmann::ordered_json::array();
    int m_periodSeconds = 0;
    std::function<qint64()> m_nowMs;
};
