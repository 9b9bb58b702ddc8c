/*
 * Serves headlines from a JSON file through a copy kept in memory. `items` first calls `refresh`,
 * which parses the file again only when its modification time or size differs from the pair seen
 * last, and then copies out entries up to the limit. A missing file empties the stored items,
 * while one that cannot be opened or holds no list leaves the earlier items in place.
 */
#include "NewsSource.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNews, "rivo.server.news")

using Json = nlohmann::ordered_json;

void NewsSource::refresh()
{
    if (m_path.isEmpty())
        return;
    const QFileInfo info(m_path);
    if (!info.exists()) {
        m_items = Json::array();
        return;
    }
    const qint64 mtime = info.lastModified().toMSecsSinceEpoch();
    if (mtime == m_seenMtimeMs && info.size() == m_seenSize)
        return;
    // Stored before the file is opened, so a malformed file is parsed and logged once, not on
    // every request, until its time or size changes.
    m_seenMtimeMs = mtime;
    m_seenSize = info.size();

    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcNews) << "cannot read the news file" << m_path;
        return;
    }
    const QByteArray content = file.readAll();
    // With exceptions turned off, malformed text gives a discarded value that is neither array nor
    // object, so `list` stays null below.
    const Json doc =
        Json::parse(content.constData(), content.constData() + content.size(), nullptr, false);
    const Json *list = nullptr;
    if (doc.is_array())
        list = &doc;
    else if (doc.is_object() && doc.contains("items") && doc["items"].is_array())
        list = &doc["items"];
    if (!list) {
        qCWarning(lcNews) << "news file" << m_path << "is not a list of items; ignored";
        return;
    }
    Json items = Json::array();
    for (const Json &entry : *list) {
        if (!entry.is_object() || !entry.contains("title") || !entry["title"].is_string() ||
            entry["title"].get<std::string>().empty())
            continue;
        Json item = Json::object();
        // Only these three keys are copied; an optional one that is absent or not a text becomes
        // null, so each item has the same keys.
        item["title"] = entry["title"];
        item["source"] = entry.contains("source") && entry["source"].is_string() ? entry["source"]
                                                                                 : Json(nullptr);
        item["published_at"] = entry.contains("published_at") && entry["published_at"].is_string()
                                   ? entry["published_at"]
                                   : Json(nullptr);
        items.push_back(std::move(item));
    }
    m_items = std::move(items);
}

Json NewsSource::items(int limit)
{
    refresh();
    Json out = Json::array();
    for (const Json &item : m_items) {
        // Tested before the push, so a limit of 0 or less gives an empty list.
        if (int(out.size()) >= limit)
            break;
        out.push_back(item);
    }
    Json reply = Json::object();
    reply["items"] = std::move(out);
    return reply;
}
