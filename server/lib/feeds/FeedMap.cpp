/*
 * Turns the JSON text of a feed map into a checked FeedMap, then uses that map to pull quotes and
 * a time out of a provider's replies. Faults in the map go through `refuse`, which throws, so a
 * map that `fromJson` returns has passed its checks and `read` need not repeat them. For a price
 * or time it cannot use, `read` stores a reason in the reading and goes on with the other
 * products. FeedPath finds the values, FeedNumber reads the prices and FeedTimeFormat the time:
 * `named` picks its format when the map loads, and its `read` applies that to each reply.
 */
#include "feeds/FeedMap.h"

#include "model/JsonDocument.h"
#include "model/JsonFailures.h"
#include "model/ProductCatalogue.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>

#include <cmath>

namespace
{

// Because it is [[noreturn]], callers can go on after a check without an else, and a function or
// lambda may end in a call to it. Many of the texts are bare predicates such as "is not a JSON
// object", since `fromFile` puts the file's path in front.
[[noreturn]] void refuse(const QString &text)
{
    throw FeedMapError(text.toStdString());
}

// A move limit in percent: from 0.1 to 1000.
double movePercent(const nlohmann::ordered_json &value, const QString &what)
{
    // The form !(x >= 0.1) also refuses a NaN, for which x < 0.1 would be false. Both ends are
    // allowed: 0.1 and 1000 pass, 0.05 and 1000.5 do not.
    if (!value.is_number() || !(value.get<double>() >= 0.1) || value.get<double>() > 1000)
        refuse(QStringLiteral("%1 needs a percentage from 0.1 to 1000").arg(what));
    return value.get<double>();
}

QString quoted(const std::string &text)
{
    return QLatin1Char('\'') + QString::fromStdString(text) + QLatin1Char('\'');
}

// A value in a log line: its JSON text, shortened.
QString preview(const nlohmann::ordered_json &value)
{
    // The `replace` handler writes a replacement character for invalid UTF-8. The default handler
    // would throw, and one bad text would then end the whole reading.
    std::string text = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // Sizes count UTF-8 bytes: a text of 41 bytes keeps its first 37 and gets three dots, which
    // makes 40.
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return QString::fromStdString(text);
}

// A header name: an HTTP token.
bool isToken(const QString &name)
{
    if (name.isEmpty() || name.size() > 128)
        return false;
    for (const QChar c : name) {
        // The limit of 128 is needed because isLetterOrNumber also accepts letters such as 'ş',
        // which a token may not hold and toLatin1 could not keep.
        if (!(c.isLetterOrNumber() && c.unicode() < 128) &&
            !QStringLiteral("!#$%&'*+-.^_`|~").contains(c))
            return false;
    }
    return true;
}

// Keeps out control characters, tab included. A CR or LF would end the header line and begin
// another. The bound 0xff is the end of Latin-1, so the later toLatin1 loses nothing. An empty
// value passes.
bool isHeaderValue(const QString &value)
{
    if (value.size() > 4096)
        return false;
    for (const QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.unicode() > 0xff)
            return false;
    }
    return true;
}

} // namespace

FeedMap FeedMap::fromJson(const QByteArray &text)
{
    if (text.size() > maxFileBytes)
        refuse(QStringLiteral("is larger than %1 KiB").arg(maxFileBytes / 1024));
    nlohmann::ordered_json doc;
    try {
        doc = JsonDocument::parse(std::string_view(text.constData(), size_t(text.size())));
    } catch (const std::exception &e) {
        refuse(QStringLiteral("is not JSON (%1)").arg(QString::fromUtf8(e.what())));
    }
    if (!doc.is_object())
        refuse(QStringLiteral("is not a JSON object"));

    FeedMap map;
    // The format member has a default and so cannot show whether the file named one. This flag
    // can, for the check after the loop.
    bool timeFormatNamed = false;
    for (const auto &item : doc.items()) {
        // Named references, not a structured binding: the path reader below captures them.
        const std::string &key = item.key();
        const auto &value = item.value();
        const QString name = QString::fromStdString(key);
        if (key == "headers") {
            if (!value.is_object() || value.size() > 32)
                refuse(QStringLiteral("\"headers\" is not an object of at most 32 texts"));
            for (const auto &[header, content] : value.items()) {
                const QString headerName = QString::fromStdString(header);
                if (!isToken(headerName))
                    refuse(QStringLiteral("header name %1 is not valid").arg(quoted(header)));
                if (!content.is_string() ||
                    !isHeaderValue(QString::fromStdString(content.get<std::string>())))
                    refuse(QStringLiteral("header %1 needs a text value of printable characters")
                               .arg(quoted(header)));
                map.m_headers.append(
                    qMakePair(headerName.toLatin1(),
                              QString::fromStdString(content.get<std::string>()).toLatin1()));
            }
        } else if (key == "interval_seconds" || key == "timeout_seconds") {
            // Both keys share one check and differ in the upper bound and the member written.
            // Fractions are allowed: 1.5 seconds becomes 1500 ms.
            const bool interval = key == "interval_seconds";
            const double most = interval ? 3600 : 60;
            if (!value.is_number() || !(value.get<double>() >= 1) || value.get<double>() > most)
                refuse(QStringLiteral("\"%1\" needs a number of seconds from 1 to %2")
                           .arg(name)
                           .arg(most));
            (interval ? map.m_intervalMs : map.m_timeoutMs) =
                int(std::lround(value.get<double>() * 1000));
        } else if (key == "number_format") {
            // A value that is not a text gives the same empty result as an unknown name, so one
            // refusal serves both.
            const auto format =
                value.is_string()
                    ? FeedNumber::formatNamed(QString::fromStdString(value.get<std::string>()))
                    : std::nullopt;
            if (!format)
                refuse(QStringLiteral("\"number_format\" is \"auto\", \"tr\" or \"en\""));
            map.m_format = *format;
        } else if (key == "updated_at") {
            if (!value.is_string())
                refuse(QStringLiteral("\"updated_at\" needs a path"));
            // The path's own error speaks only of the path, so it is thrown again with the key in
            // front to show which setting is wrong.
            try {
                map.m_updatedAt = FeedPath::parse(QString::fromStdString(value.get<std::string>()));
            } catch (const FeedMapError &e) {
                refuse(QStringLiteral("\"updated_at\" %1").arg(QString::fromUtf8(e.what())));
            }
        } else if (key == "updated_at_format") {
            if (!value.is_string())
                refuse(QStringLiteral("\"updated_at_format\" is \"unix\", \"unix_ms\", "
                                      "\"iso8601\" or a date pattern"));
            map.m_timeFormat =
                FeedTimeFormat::named(QString::fromStdString(value.get<std::string>()));
            timeFormatNamed = true;
        } else if (key == "max_move_percent") {
            map.m_guard.maxMovePercent = movePercent(value, QStringLiteral("\"max_move_percent\""));
        } else if (key == "confirm_polls") {
            // Only numbers written as integers pass: 3 does, while 3.0 is a floating-point value
            // to the JSON library and is refused.
            if (!value.is_number_integer() || value.get<qint64>() < 1 || value.get<qint64>() > 100)
                refuse(QStringLiteral("\"confirm_polls\" needs a whole number from 1 to 100"));
            map.m_guard.confirmPolls = int(value.get<qint64>());
        } else {
            // Whatever is not one of the settings above has to be a product, so a mistyped setting
            // name is refused here as an unknown symbol.
            if (!ProductCatalogue::bySymbol(name))
                refuse(QStringLiteral("unknown symbol %1").arg(quoted(key)));
            // The contains() tests must come first: operator[] on a const JSON object has
            // undefined behaviour when the key is missing.
            if (!value.is_object() || !value.contains("buy") || !value.contains("sell") ||
                !value["buy"].is_string() || !value["sell"].is_string())
                refuse(
                    QStringLiteral("%1 needs both a \"buy\" and a \"sell\" path").arg(quoted(key)));
            // Unknown fields are refused, so a misspelt "max_move_percent" stops the load instead
            // of being ignored in silence.
            for (const auto &[field, setting] : value.items()) {
                if (field == "max_move_percent")
                    map.m_guard.maxMoveBySymbol.insert(
                        name,
                        movePercent(setting, quoted(key) + QStringLiteral(" max_move_percent")));
                else if (field != "buy" && field != "sell")
                    refuse(QStringLiteral("%1 has an unknown field %2")
                               .arg(quoted(key), quoted(field)));
            }
            const auto path = [&](const char *side) {
                try {
                    return FeedPath::parse(QString::fromStdString(value[side].get<std::string>()));
                } catch (const FeedMapError &e) {
                    refuse(QStringLiteral("%1 %2 %3")
                               .arg(quoted(key), QLatin1String(side), QString::fromUtf8(e.what())));
                }
            };
            // Braced initialisers are evaluated left to right, so with two bad paths the buy path
            // is the one reported.
            map.m_entries.push_back({name, path("buy"), path("sell")});
        }
    }
    if (map.m_entries.empty())
        refuse(QStringLiteral("names no product"));
    // Both or neither. A path without a format would be read under the default `seconds`, and a
    // format without a path would have no effect.
    if (map.m_updatedAt.has_value() != timeFormatNamed)
        refuse(QStringLiteral("\"updated_at\" and \"updated_at_format\" go together"));
    return map;
}

FeedMap FeedMap::fromFile(const QString &path)
{
    QFile file(path);
    // Stands outside the try block because its text already names the file; the handler below
    // would name it a second time.
    if (!file.open(QIODevice::ReadOnly))
        refuse(QStringLiteral("feed map %1: cannot be read").arg(path));
    try {
        // The one byte beyond the limit lets `fromJson` tell a file that is too large from one
        // that just fits, without loading all of a huge file.
        return fromJson(file.read(maxFileBytes + 1));
    } catch (const FeedMapError &e) {
        refuse(QStringLiteral("feed map %1: %2").arg(path, QString::fromUtf8(e.what())));
    }
}

FeedReading FeedMap::read(const nlohmann::ordered_json &document) const
{
    FeedReading reading;
    for (const Entry &entry : m_entries) {
        QString problem;
        // On failure this sets `problem` and returns 0. Callers have to test `problem`, not the
        // number; that 0 never reaches a quote.
        const auto side = [&](const FeedPath &path, const char *name) -> double {
            const nlohmann::ordered_json *node = path.resolve(document);
            if (!node) {
                problem = QStringLiteral("%1: nothing at %2").arg(QLatin1String(name), path.text());
                return 0;
            }
            QString why;
            const std::optional<double> number = FeedNumber::read(*node, m_format, &why);
            if (!number) {
                problem = QStringLiteral("%1: %2 at %3 %4")
                              .arg(QLatin1String(name), preview(*node), path.text(), why);
                return 0;
            }
            // FeedNumber passes JSON numbers on unchecked, and texts such as "0,00" or "-5,2" are
            // valid numbers to it, so sign and range are tested here.
            if (!std::isfinite(*number) || !(*number > 0)) {
                problem = QStringLiteral("%1: %2 at %3 is not a positive number")
                              .arg(QLatin1String(name), preview(*node), path.text());
                return 0;
            }
            return *number;
        };
        const double buy = side(entry.buy, "buy");
        // Skipped once the buy side has failed, so the first reason is not overwritten. One bad
        // side costs the product its whole quote.
        const double sell = problem.isEmpty() ? side(entry.sell, "sell") : 0;
        if (problem.isEmpty())
            reading.quotes.insert(entry.symbol, MarketQuote{buy, sell});
        else
            reading.problems.insert(entry.symbol, problem);
    }
    // A bad time leaves the quotes in place. When the map names no time path, `timeMs` and
    // `timeProblem` both stay empty, so an empty `timeProblem` alone does not mean that a time was
    // read.
    if (m_updatedAt) {
        const nlohmann::ordered_json *node = m_updatedAt->resolve(document);
        if (node)
            reading.timeMs = m_timeFormat.read(*node);
        if (!node)
            reading.timeProblem = QStringLiteral("no time at %1").arg(m_updatedAt->text());
        else if (!reading.timeMs)
            reading.timeProblem =
                QStringLiteral("%1 at %2 is not a time of the format %3")
                    .arg(preview(*node), m_updatedAt->text(), m_timeFormat.name());
    }
    return reading;
}

FeedTimeFormat FeedTimeFormat::named(const QString &name)
{
    FeedTimeFormat format;
    format.m_name = name;
    if (name == QLatin1String("unix")) {
        format.m_kind = seconds;
    } else if (name == QLatin1String("unix_ms")) {
        format.m_kind = milliseconds;
    } else if (name == QLatin1String("iso8601")) {
        format.m_kind = iso;
    } else {
        // A pattern must give back to the second a time it wrote itself.
        const QDateTime probe(QDate(2026, 11, 27), QTime(14, 7, 9), Qt::UTC);
        // The pattern writes the probe and reads it back. "dd-MM-yyyy HH:mm" returns 14:07:00 for
        // 14:07:09 and is refused; a two-digit year comes back as 1926 and is refused too. Date
        // and time are compared apart because the probe is in UTC while the text is read back as
        // local time, so the two could differ as instants.
        if (name.isEmpty() || name.size() > 64 ||
            QDateTime::fromString(probe.toString(name), name).time() != probe.time() ||
            QDateTime::fromString(probe.toString(name), name).date() != probe.date())
            refuse(QStringLiteral("\"updated_at_format\" is \"unix\", \"unix_ms\", "
                                  "\"iso8601\" or a date pattern that reads a date and a time to "
                                  "the second, not '%1'")
                       .arg(name));
        format.m_kind = pattern;
    }
    return format;
}

std::optional<qint64> FeedTimeFormat::read(const nlohmann::ordered_json &value) const
{
    // Istanbul keeps UTC+3 all year.
    static const QTimeZone istanbul = QTimeZone(3 * 3600);
    constexpr qint64 earliestMs = 978307200000LL; // 2001-01-01
    constexpr qint64 latestMs = 4102444800000LL;  // 2100-01-01
    std::optional<qint64> ms;
    if (m_kind == seconds || m_kind == milliseconds) {
        const qint64 scale = m_kind == seconds ? 1000 : 1;
        if (value.is_number()) {
            // Fractions survive here: 1700000000.5 seconds becomes 1700000000500 ms. The same
            // digits in a text give no time, since toLongLong below takes whole numbers only.
            const double number = value.get<double>();
            if (std::isfinite(number) && std::abs(number) < 1e16)
                ms = qint64(std::llround(number * double(scale)));
        } else if (value.is_string()) {
            const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
            bool ok = false;
            const qint64 whole = text.size() <= 16 ? text.toLongLong(&ok) : 0;
            if (ok)
                ms = whole * scale;
        }
    } else if (value.is_string()) {
        const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
        if (text.size() > 64)
            return std::nullopt;
        QDateTime time = m_kind == iso ? QDateTime::fromString(text, Qt::ISODateWithMs)
                                       : QDateTime::fromString(text, m_name);
        if (!time.isValid())
            return std::nullopt;
        // Qt reads a text without an offset in the host's own zone. Keeping its date and clock
        // time but replacing the zone makes the result independent of the host: 14:07 becomes
        // 11:07 UTC. An ISO text with 'Z' or an offset is not local time and keeps its instant.
        if (m_kind == pattern || time.timeSpec() == Qt::LocalTime)
            time = QDateTime(time.date(), time.time(), istanbul);
        ms = time.toMSecsSinceEpoch();
    }
    // The range also catches a wrong unit. 1700000000 read as milliseconds falls in January 1970,
    // and 1700000000000 read as seconds lies far beyond 2100; both give none.
    if (!ms || *ms < earliestMs || *ms >= latestMs)
        return std::nullopt;
    return ms;
}
