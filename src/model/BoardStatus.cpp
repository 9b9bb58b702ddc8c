/*
 * Turns board reports into JSON and back, and refuses bad input by throwing BoardStatusFailure. A
 * request body goes through fromBody, which checks size and syntax, and then through fromJson,
 * which reads the fields in a fixed order and stops at the first wrong one. A BoardEntry is the
 * same flat object with two more keys, so its reader hands the whole object to
 * BoardStatus::fromJson first.
 */
#include "model/BoardStatus.h"

#include "model/AppTimezone.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>
#include <QUuid>

namespace
{

using Json = nlohmann::ordered_json;

[[noreturn]] void refuse(const char *key, const QString &why)
{
    throw BoardStatusFailure(QStringLiteral("Geçersiz alan: %1 (%2)").arg(QLatin1String(key), why));
}

// The result refers into `object`, which must outlive it. A key holding null counts as present;
// its type is for the caller to judge.
const Json &required(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end())
        throw BoardStatusFailure(QStringLiteral("Eksik alan: %1").arg(QLatin1String(key)));
    return *it;
}

QString text(const Json &object, const char *key, qsizetype maxLength, bool lineBreaks = false)
{
    const Json &value = required(object, key);
    if (!value.is_string())
        refuse(key, QStringLiteral("metin olmalı"));
    const std::string &raw = value.get_ref<const std::string &>();
    // Bytes first: a huge text is refused before it is decoded.
    if (qsizetype(raw.size()) > maxLength * 4)
        refuse(key, QStringLiteral("en fazla %1 karakter").arg(maxLength));
    const QString result = QString::fromStdString(raw);
    // The size counts UTF-16 units, so a character outside the basic plane, such as an emoji,
    // counts as two.
    if (result.size() > maxLength)
        refuse(key, QStringLiteral("en fazla %1 karakter").arg(maxLength));
    // With lineBreaks only the line feed is let through; tabs and carriage returns are still
    // refused.
    for (const QChar c : result) {
        if ((c.unicode() < 0x20 && !(lineBreaks && c == QLatin1Char('\n'))) || c.unicode() == 0x7f)
            refuse(key, QStringLiteral("denetim karakteri içeremez"));
    }
    return result;
}

} // namespace

Json BoardStatus::toJson() const
{
    Json json = Json::object();
    json["board_id"] = boardId.toStdString();
    json["name"] = name.toStdString();
    json["version"] = version.toStdString();
    json["route"] = route.toStdString();
    json["screen"] = screen.toStdString();
    json["tv_mode"] = tvMode;
    // The key is written as null when there is no age, because fromJson requires it to be present.
    json["price_age_seconds"] = priceAgeSeconds ? Json(*priceAgeSeconds) : Json(nullptr);
    json["last_error"] = lastError.toStdString();
    return json;
}

BoardStatus BoardStatus::fromJson(const Json &json)
{
    if (!json.is_object())
        throw BoardStatusFailure(QStringLiteral("İstek gövdesi bir JSON nesnesi olmalı"));
    BoardStatus status;
    status.boardId = text(json, "board_id", 64);
    // The length check leaves only the plain hyphenated form, as QUuid also reads one in braces.
    // The all-zero UUID is null and is refused too.
    if (status.boardId.size() != 36 || QUuid::fromString(status.boardId).isNull())
        refuse("board_id", QStringLiteral("bir UUID olmalı"));
    // One spelling per board, so the same id sent in capitals compares equal.
    status.boardId = status.boardId.toLower();
    status.name = text(json, "name", maxNameLength);
    // Trimming is only for this test; the name is kept with its surrounding blanks.
    if (status.name.trimmed().isEmpty())
        refuse("name", QStringLiteral("boş olamaz"));
    status.version = text(json, "version", maxVersionLength);
    status.route = text(json, "route", maxRouteLength);
    if (!status.route.startsWith(QLatin1Char('/')))
        refuse("route", QStringLiteral("\"/\" ile başlamalı"));
    status.screen = text(json, "screen", maxScreenLength);
    const Json &tv = required(json, "tv_mode");
    if (!tv.is_boolean())
        refuse("tv_mode", QStringLiteral("true ya da false olmalı"));
    status.tvMode = tv.get<bool>();
    const Json &age = required(json, "price_age_seconds");
    if (!age.is_null()) {
        // The JSON library stores a parsed non-negative integer as unsigned, but a value built
        // from a qint64, as in toJson, as signed; both are accepted. The unsigned one is compared
        // before conversion, so a huge number cannot wrap into the range. Fractions such as 5.0
        // are refused.
        const bool inRange =
            (age.is_number_unsigned() && age.get<quint64>() <= quint64(maxPriceAgeSeconds)) ||
            (age.is_number_integer() && !age.is_number_unsigned() && age.get<qint64>() >= 0 &&
             age.get<qint64>() <= maxPriceAgeSeconds);
        if (!inRange)
            refuse("price_age_seconds",
                   QStringLiteral("null ya da 0 ile %1 arasında bir tam sayı olmalı")
                       .arg(maxPriceAgeSeconds));
        status.priceAgeSeconds = age.get<qint64>();
    }
    status.lastError = text(json, "last_error", maxErrorLength, true);
    return status;
}

BoardStatus BoardStatus::fromBody(const QByteArray &body)
{
    if (body.size() > maxBodyBytes)
        throw BoardStatusFailure(QStringLiteral("İstek gövdesi çok büyük (en fazla 4 KB)"));
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value and is
    // reported as a BoardStatusFailure like the other errors.
    const Json parsed =
        Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (parsed.is_discarded())
        throw BoardStatusFailure(QStringLiteral("Geçersiz JSON gövdesi"));
    return fromJson(parsed);
}

Json BoardEntry::toJson() const
{
    Json json = status.toJson();
    json["last_seen"] = istanbulTime(lastSeenMs).toStdString();
    json["online"] = online;
    return json;
}

BoardEntry BoardEntry::fromJson(const Json &json)
{
    BoardEntry entry;
    entry.status = BoardStatus::fromJson(json);
    const QString seen = text(json, "last_seen", 64);
    const auto instant = AppTimezone::tryParseIso(seen);
    // tryParseIso would take a text without an offset as Istanbul time, so the offset is demanded
    // separately.
    if (!instant || !AppTimezone::hasExplicitOffset(seen))
        refuse("last_seen", QStringLiteral("saat dilimli bir ISO 8601 zamanı olmalı"));
    entry.lastSeenMs = instant->msecSinceEpoch();
    const Json &online = required(json, "online");
    if (!online.is_boolean())
        refuse("online", QStringLiteral("true ya da false olmalı"));
    entry.online = online.get<bool>();
    return entry;
}

QString BoardEntry::istanbulTime(qint64 msSinceEpoch)
{
    // Qt::ISODate writes whole seconds, so the milliseconds of lastSeenMs do not survive a trip
    // through JSON.
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch,
                                          QTimeZone(int(AppTimezone::istanbulOffsetSeconds)))
        .toString(Qt::ISODate);
}
