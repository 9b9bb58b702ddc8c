/*
 * Serves headlines either from a JSON file or from a generator driven by a clock. Each items()
 * call first runs refresh(), which reloads the file only if its time or size has changed, then
 * copies items up to the limit. A positive m_periodSeconds selects the generator, whose output
 * depends only on the current time period, so it stores no items.
 */
#include "api/NewsSource.h"
#include "api/NewsLog.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

using Json = nlohmann::ordered_json;

void NewsSource::refresh()
{
    // A rotating source has an empty path and stops here.
    if (m_path.isEmpty())
        return;
    const QFileInfo info(m_path);
    if (!info.exists()) {
        m_items = Json::array();
        return;
    }
    const qint64 mtime = info.lastModified().toMSecsSinceEpoch();
    // Both values must match to skip the read, so a change of size is noticed even when the time
    // stamp stays the same.
    if (mtime == m_seenMtimeMs && info.size() == m_seenSize)
        return;
    m_seenMtimeMs = mtime;
    m_seenSize = info.size();

    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcNews) << "cannot read the news file" << m_path;
        return;
    }
    const QByteArray content = file.readAll();
    const Json doc =
        Json::parse(content.constData(), content.constData() + content.size(), nullptr, false);
    // Points into `doc`, which therefore has to live until the loop is done.
    const Json *list = nullptr;
    if (doc.is_array())
        list = &doc;
    else if (doc.is_object() && doc.contains("items") && doc["items"].is_array())
        list = &doc["items"];
    // Text that does not parse gives neither an array nor an object, so it ends here too. m_items
    // keeps the list from the last good read.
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
        item["title"] = entry["title"];
        // A missing or non-text source becomes null, so the key is present in every item. The same
        // goes for published_at.
        item["source"] = entry.contains("source") && entry["source"].is_string() ? entry["source"]
                                                                                 : Json(nullptr);
        item["published_at"] = entry.contains("published_at") && entry["published_at"].is_string()
                                   ? entry["published_at"]
                                   : Json(nullptr);
        items.push_back(std::move(item));
    }
    m_items = std::move(items);
}

NewsSource NewsSource::rotating(int periodSeconds, std::function<qint64()> nowMs)
{
    // The braces matter: with parentheses this line would declare a function.
    NewsSource source{QString()};
    source.m_periodSeconds = periodSeconds;
    source.m_nowMs = std::move(nowMs);
    return source;
}

Json NewsSource::rotatingItems() const
{
    static constexpr const char *subjects[] = {
        "Gram altın", "Dolar/TL", "Euro/TL", "Ons altın", "Gümüş", "Çeyrek altın", "Sterlin/TL",
    };
    static constexpr const char *moves[] = {
        "güne yükselişle başladı", "yatay seyrediyor",          "geriledi",
        "haftanın zirvesinde",     "dalgalı bir seyir izliyor",
    };
    const qint64 periodMs = qint64(m_periodSeconds) * 1000;
    // Whole division gives all calls within one period the same round. With a period of 60 s and a
    // clock at 150000 ms, the round is 2 and the published time is 120000 ms, or 00:02:00 UTC.
    const qint64 round = m_nowMs() / periodMs;
    const QString published =
        QDateTime::fromMSecsSinceEpoch(round * periodMs, Qt::UTC).toString(Qt::ISODate);
    // The round's time in Istanbul (UTC+3 all year), so that each round reads differently.
    const QString clock =
        QDateTime::fromMSecsSinceEpoch(round * periodMs, Qt::OffsetFromUTC, 3 * 3600)
            .toString(QStringLiteral("HH:mm:ss"));
    Json items = Json::array();
    for (qint64 i = 0; i < 5; ++i) {
        // Each round moves the list on by one headline. In round 7, n runs from 7 to 11: the
        // subjects are entries 0 to 4, and the moves, which change every third n, are entries 2,
        // 2, 3, 3, 3.
        const qint64 n = round + i;
        const QString title = QStringLiteral("%1 %2 (%3)")
                                  .arg(QString::fromUtf8(subjects[n % std::size(subjects)]),
                                       QString::fromUtf8(moves[(n / 3) % std::size(moves)]), clock);
        Json item = Json::object();
        item["title"] = title.toStdString();
        item["source"] = "Piyasa";
        item["published_at"] = published.toStdString();
        items.push_back(std::move(item));
    }
    return items;
}

Json NewsSource::items(int limit)
{
    refresh();
    const Json all = m_periodSeconds > 0 ? rotatingItems() : m_items;
    Json out = Json::array();
    for (const Json &item : all) {
        // Tested before adding, so a limit of 0 or less gives an empty list.
        if (int(out.size()) >= limit)
            break;
        out.push_back(item);
    }
    Json reply = Json::object();
    reply["items"] = std::move(out);
    return reply;
}
