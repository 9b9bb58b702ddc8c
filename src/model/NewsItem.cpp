/*
 * Builds headline values from JSON or from given parts, with the text lengths capped. fromJson
 * checks the kind of each key through optionalText and hands the texts to the constructor, where
 * bounded cuts them, so both routes obey the same limits. An unreadable time leaves the item
 * without one and does not reject it.
 */
#include "model/NewsItem.h"

#include "model/AppTimezone.h"
#include "model/JsonFailures.h"
#include "model/JsonFields.h"

#include <QTimeZone>

namespace
{
// The limit counts UTF-16 units and includes the ellipsis: with 400, a text of 401 units keeps 399
// and gains "…", or keeps 398 when the cut would split a pair.
QString bounded(QString text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    text.truncate(limit - 1);
    // Never leave half of a surrogate pair at the cut.
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    return text + QChar(0x2026);
}

// An empty string stays a present value, so hasSource is true for a source of "" but false for
// null.
std::optional<QString> optionalText(const nlohmann::ordered_json &object, const char *key)
{
    const nlohmann::ordered_json *value = JsonFields::valueAt(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw JsonTypeFailure(std::string("\"") + key + "\" of a news item must be text, not " +
                              value->type_name());
    return QString::fromStdString(value->get<std::string>());
}
} // namespace

NewsItem::NewsItem(QString title, std::optional<QString> source, std::optional<Instant> publishedAt)
    : m_title(bounded(std::move(title), maxTitleLength)), m_publishedAt(publishedAt)
{
    if (source)
        m_source = bounded(std::move(*source), maxSourceLength);
}

NewsItem NewsItem::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        throw JsonTypeFailure(std::string("a news item must be an object, not ") +
                              json.type_name());
    const std::optional<QString> publishedText = optionalText(json, "published_at");
    return NewsItem(optionalText(json, "title").value_or(QString()), optionalText(json, "source"),
                    publishedText ? readPublishedAt(*publishedText) : std::nullopt);
}

std::optional<Instant> NewsItem::readPublishedAt(const QString &text)
{
    return AppTimezone::tryParseIso(text);
}

QDateTime NewsItem::publishedAtDateTime() const
{
    if (!m_publishedAt)
        return {};
    return QDateTime::fromMSecsSinceEpoch(m_publishedAt->msecSinceEpoch(), QTimeZone::utc());
}
