#pragma once

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <stdexcept>

// A board status body that is not what a board sends: `message` says in Turkish which field
// is wrong and how.
class BoardStatusFailure : public std::runtime_error
{
public:
    explicit BoardStatusFailure(QString message)
        : std::runtime_error(message.toStdString()), message(std::move(message))
    {
    }
    QString message;
};

// What one board tells the store server about itself (board_status.php), and what the admin
// reads back about it. The reader is strict and bounded: every field is required, each text has
// a length limit and no control characters (the last error may hold line breaks); unknown keys
// are ignored.
struct BoardStatus {
    QString boardId; // a UUID, "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"
    QString name;
    QString version;
    QString route;  // "/", "/vitrin", "/admin/..."
    QString screen; // "1920x1080"
    bool tvMode = false;
    std::optional<qint64> priceAgeSeconds; // none before the first prices
    QString lastError;                     // the last failure text shown, or ""

    static constexpr qsizetype maxBodyBytes = 4096;
    static constexpr qsizetype maxNameLength = 64;
    static constexpr qsizetype maxVersionLength = 32;
    static constexpr qsizetype maxRouteLength = 128;
    static constexpr qsizetype maxScreenLength = 32;
    static constexpr qsizetype maxErrorLength = 500;
    static constexpr qint64 maxPriceAgeSeconds = 10LL * 366 * 86400;

    // The rules the board, the server and the admin share. A board reports at most once per
    // `minReportGap`; the server answers a sooner one with `tooSoonStatus` and a Retry-After of
    // retryAfterSeconds(). Prices older than `staleAfter` are old on the admin's screens page.
    static constexpr std::chrono::milliseconds minReportGap{5000};
    static constexpr int tooSoonStatus = 429;
    static constexpr std::chrono::seconds staleAfter{60};
    static constexpr qint64 retryAfterSeconds()
    {
        return std::chrono::ceil<std::chrono::seconds>(minReportGap).count();
    }
    static constexpr bool isStale(std::optional<qint64> priceAgeSeconds)
    {
        return priceAgeSeconds && *priceAgeSeconds > staleAfter.count();
    }

    bool operator==(const BoardStatus &) const = default;

    nlohmann::ordered_json toJson() const;
    // Throws BoardStatusFailure.
    static BoardStatus fromJson(const nlohmann::ordered_json &json);
    // The body as it arrives: size, JSON and fields checked. Throws BoardStatusFailure.
    static BoardStatus fromBody(const QByteArray &body);
};

// A board as the admin list shows it: its last status, when it came and whether the board counts
// as online.
struct BoardEntry {
    BoardStatus status;
    qint64 lastSeenMs = 0; // milliseconds since the epoch
    bool online = false;

    bool operator==(const BoardEntry &) const = default;

    // The status's keys plus "last_seen" (ISO 8601 with Istanbul's offset) and "online".
    nlohmann::ordered_json toJson() const;
    // Throws BoardStatusFailure.
    static BoardEntry fromJson(const nlohmann::ordered_json &json);

    // "2026-12-16T11:05:00+03:00"
    static QString istanbulTime(qint64 msSinceEpoch);
};
