#pragma once

#include "model/Instant.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <nlohmann/json.hpp>

#include <optional>

// One market headline of the showcase's news band: its text, the outlet's name when known and
// the publication time when the source gave one in ISO 8601 form. An immutable value.
class NewsItem
{
    Q_GADGET
    Q_PROPERTY(QString title READ title CONSTANT)
    // The outlet's name; "" when the source named none.
    Q_PROPERTY(QString source READ sourceText CONSTANT)
    Q_PROPERTY(bool hasSource READ hasSource CONSTANT)
    // UTC; invalid when the source gave no readable time.
    Q_PROPERTY(QDateTime publishedAt READ publishedAtDateTime CONSTANT)

public:
    // Longest title and outlet name kept from any source; longer texts are cut with "…".
    static constexpr qsizetype maxTitleLength = 400;
    static constexpr qsizetype maxSourceLength = 80;

    NewsItem() = default;
    NewsItem(QString title, std::optional<QString> source = std::nullopt,
             std::optional<Instant> publishedAt = std::nullopt);

    // Reads one item of the server's news list: "title" (missing or null gives ""), "source"
    // (text or null) and "published_at" (an ISO 8601 date or date-time; any other text gives
    // none). A value of another JSON kind under any of them, or an element that is not an
    // object, throws JsonTypeFailure.
    static NewsItem fromJson(const nlohmann::ordered_json &json);

    // The publication time of an ISO 8601 text (a date, optionally followed by "T" or a blank
    // and a time with optional fraction and optional "Z" or offset); none for any other text.
    static std::optional<Instant> readPublishedAt(const QString &text);

    QString title() const { return m_title; }
    const std::optional<QString> &source() const { return m_source; }
    const std::optional<Instant> &publishedAt() const { return m_publishedAt; }

    QString sourceText() const { return m_source.value_or(QString()); }
    bool hasSource() const { return m_source.has_value(); }
    QDateTime publishedAtDateTime() const;

    bool operator==(const NewsItem &) const = default;

private:
    QString m_title;
    std::optional<QString> m_source;
    std::optional<Instant> m_publishedAt;
};

Q_DECLARE_METATYPE(NewsItem)
