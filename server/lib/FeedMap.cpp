/*
 * Builds a checked feed mapping from JSON text and uses it to pull buy and sell prices, and
 * optionally a time, out of a provider's reply. Loading parses every path and setting up front and
 * throws FeedMapError at the first fault, so later reading works on paths whose syntax is already
 * known to be good. Reading does the opposite: it walks each path through the reply, turns the
 * node into a number and records a reason per symbol when that fails, so one bad product does not
 * cost the others. The number and time formats chosen at load time decide how texts in the reply
 * are understood.
 */
#include "FeedMap.h"

#include "model/JsonDocument.h"
#include "model/JsonFailures.h"
#include "model/ProductCatalogue.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>

#include <cmath>

namespace
{

// Does not return, which is why callers carry on after a failed check as if it had passed, and why
// fromFile can end in a catch block without a return value.
[[noreturn]] void refuse(const QString &text)
{
    throw FeedMapError(text.toStdString());
}

// A move limit in percent: from 0.1 to 1000.
double movePercent(const nlohmann::ordered_json &value, const QString &what)
{
    // The lower bound is written as a negated comparison so that a NaN, which fails every
    // comparison, is refused too.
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
    // Compact output stays on one line. The replace handler swaps invalid UTF-8 for a substitute
    // character, where the default handler would throw while a log line is being built.
    std::string text = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // The limit counts bytes: 37 kept plus three dots make 40.
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return QString::fromStdString(text);
}

// Accepts ASCII digits only, where QChar::isDigit would also take digits of other scripts. Empty
// text is not a number, and callers lean on that to refuse "[]" in a path and an empty group as in
// "1..234".
bool allDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// "1.234.567" with `mark` '.': a first group of one to three digits, then groups of three.
bool wellGrouped(QStringView text, QChar mark)
{
    const QList<QStringView> groups = text.split(mark);
    // Without a mark any length is fine, so "1234567" passes. With marks the sizes count:
    // "1.234.567" splits into 1, 234 and 567 and passes, "1234.567" fails on its first group and
    // "12.34" on its second.
    if (groups.size() == 1)
        return allDigits(text);
    if (!allDigits(groups.first()) || groups.first().size() > 3)
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i) {
        if (groups.at(i).size() != 3 || !allDigits(groups.at(i)))
            return false;
    }
    return true;
}

// A header name: an HTTP token.
bool isToken(const QString &name)
{
    if (name.isEmpty() || name.size() > 128)
        return false;
    for (const QChar c : name) {
        // The bound of 128 keeps accented and non-Latin letters out, which isLetterOrNumber alone
        // would let through.
        if (!(c.isLetterOrNumber() && c.unicode() < 128) &&
            !QStringLiteral("!#$%&'*+-.^_`|~").contains(c))
            return false;
    }
    return true;
}

// An empty value is accepted. Control characters are refused, tab included, because a CR or LF
// would end the header line early. Characters above 0xff are refused because the value is stored
// as Latin-1 and could not be represented.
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

// Compares according to the JSON type of the field, because the selector value is plain text.
// [id=7] matches the string "7" and the numbers 7 and 7.0, but not the string "7.0". A null, a
// list or a nested object matches nothing.
bool selectorMatches(const nlohmann::ordered_json &record, const std::string &field,
                     const std::string &value)
{
    if (!record.is_object())
        return false;
    const auto found = record.find(field);
    if (found == record.end())
        return false;
    if (found->is_string())
        return found->get_ref<const std::string &>() == value;
    if (found->is_boolean())
        return value == (found->get<bool>() ? "true" : "false");
    if (found->is_number()) {
        bool ok = false;
        // QByteArray converts in the C locale, so the decimal mark is a dot whatever the server's
        // locale. Text that is no number leaves ok false and does not pass for 0.
        const double wanted = QByteArray::fromStdString(value).toDouble(&ok);
        return ok && found->get<double>() == wanted;
    }
    return false;
}

} // namespace

// Each pass of the outer loop takes one key, then any brackets directly behind it, then the dot
// leading to the next key. "data[code=GA].buy" becomes the key data, the selector code=GA and the
// key buy. Positions in error texts count from 1.
FeedPath FeedPath::parse(const QString &text)
{
    // Throws through refuse, so the code after each call may rely on the check having held.
    const auto fail = [&text](const QString &why) {
        refuse(QStringLiteral("path '%1' %2").arg(text, why));
    };
    if (text.isEmpty())
        refuse(QStringLiteral("path is empty"));
    if (text.size() > maxLength)
        fail(QStringLiteral("is longer than %1 characters").arg(maxLength));

    FeedPath path;
    path.m_text = text;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // A key, unless the path opens with a bracket.
        const qsizetype nameStart = i;
        while (i < n && text[i] != QLatin1Char('.') && text[i] != QLatin1Char('[')) {
            if (text[i] == QLatin1Char(']'))
                fail(QStringLiteral("has a ']' without '[' at position %1").arg(i + 1));
            ++i;
        }
        // A key may be missing only at the very start and before a bracket, as in "[0].buy" for a
        // reply that is itself a list. "a..b" and "a.[0]" are both refused at position 3.
        if (i > nameStart)
            path.m_steps.push_back(
                {Step::key, text.mid(nameStart, i - nameStart).toStdString(), {}, 0});
        else if (!(nameStart == 0 && i < n && text[i] == QLatin1Char('[')))
            fail(QStringLiteral("has an empty key at position %1").arg(nameStart + 1));

        while (i < n && text[i] == QLatin1Char('[')) {
            // The first ']' closes the bracket, so a selector value cannot contain one. Dots
            // inside are part of the value, since the key loop does not run here: [code=A.B] is a
            // single step.
            const qsizetype close = text.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0)
                fail(QStringLiteral("has an unclosed '[' at position %1").arg(i + 1));
            const QString inner = text.mid(i + 1, close - i - 1);
            if (inner.contains(QLatin1Char('[')))
                fail(QStringLiteral("has a '[' inside brackets at position %1").arg(i + 1));
            // Only the first '=' separates field and value: [k=a=b] looks for the value "a=b" in
            // k. The value may be empty, the field may not.
            const qsizetype equals = inner.indexOf(QLatin1Char('='));
            if (equals == 0)
                fail(QStringLiteral("has a selector without a field at position %1").arg(i + 1));
            if (equals > 0) {
                path.m_steps.push_back({Step::select, inner.left(equals).toStdString(),
                                        inner.mid(equals + 1).toStdString(), 0});
            } else if (allDigits(inner)) {
                // More than seven digits are treated as too large without being converted, leading
                // zeros included; maxIndex + 1 makes the next check refuse them. A minus sign is
                // no digit, so negative positions end in the last branch.
                const qint64 position = inner.size() > 7 ? maxIndex + 1 : inner.toLongLong();
                if (position > maxIndex)
                    fail(QStringLiteral("has a list position beyond %1").arg(maxIndex));
                path.m_steps.push_back({Step::index, {}, {}, position});
            } else {
                fail(QStringLiteral("has '[%1]', neither a list position nor a field=value "
                                    "selector")
                         .arg(inner));
            }
            i = close + 1;
        }
        if (i < n) {
            // Only a closed bracket can lead here with something other than a dot, as in "a[0]b",
            // refused at position 5.
            if (text[i] != QLatin1Char('.'))
                fail(QStringLiteral("has '%1' after ']' at position %2").arg(text[i]).arg(i + 1));
            ++i;
            // Needs its own check, because the outer loop would simply stop at the end and accept
            // "a." as "a".
            if (i == n)
                fail(QStringLiteral("ends with '.'"));
        }
    }
    if (int(path.m_steps.size()) > maxSteps)
        fail(QStringLiteral("has more than %1 steps").arg(maxSteps));
    return path;
}

// The result points into the document, so it is valid only while the document lives unchanged. A
// null pointer means that the path leads nowhere; a JSON null found at its end is a real node and
// comes back as one.
const nlohmann::ordered_json *FeedPath::resolve(const nlohmann::ordered_json &document) const
{
    const nlohmann::ordered_json *at = &document;
    for (const Step &step : m_steps) {
        switch (step.kind) {
        case Step::key: {
            if (!at->is_object())
                return nullptr;
            const auto found = at->find(step.name);
            if (found == at->end())
                return nullptr;
            at = &*found;
            break;
        }
        case Step::index:
            // Both checks must come before the access: operator[] on a const value throws if it is
            // no list and does not check the range.
            if (!at->is_array() || step.position >= qint64(at->size()))
                return nullptr;
            at = &(*at)[size_t(step.position)];
            break;
        case Step::select: {
            if (!at->is_array())
                return nullptr;
            const nlohmann::ordered_json *match = nullptr;
            // The first matching record wins; later ones with the same value are ignored.
            for (const auto &record : *at) {
                if (selectorMatches(record, step.name, step.value)) {
                    match = &record;
                    break;
                }
            }
            if (!match)
                return nullptr;
            at = match;
            break;
        }
        }
    }
    return at;
}

// Names are matched exactly, case included. An empty result lets the caller word the refusal.
std::optional<FeedNumberFormat> FeedNumber::formatNamed(const QString &name)
{
    if (name == QLatin1String("auto"))
        return FeedNumberFormat::automatic;
    if (name == QLatin1String("tr"))
        return FeedNumberFormat::turkish;
    if (name == QLatin1String("en"))
        return FeedNumberFormat::english;
    return std::nullopt;
}

// Reads a price text by deciding which mark is the decimal one, checking the grouping, then
// rewriting the text with a plain dot. Under the Turkish format "1.234,56" becomes "1234.56".
// Anything doubtful gives no value rather than a guess.
std::optional<double> FeedNumber::readText(const QString &raw, FeedNumberFormat format)
{
    QString text = raw.trimmed();
    if (text.isEmpty() || text.size() > 40)
        return std::nullopt;
    bool negative = false;
    // One leading minus is taken off here. A plus, a second minus, an exponent, a currency sign or
    // an inner space fails the character check below.
    if (text.startsWith(QLatin1Char('-'))) {
        negative = true;
        text.remove(0, 1);
    }
    for (const QChar c : std::as_const(text)) {
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('.') &&
            c != QLatin1Char(','))
            return std::nullopt;
    }
    // Refuses a bare "-" as well as ".5" and "5.", so a mark has a digit on its outer sides.
    if (text.isEmpty() || !text.front().isDigit() || !text.back().isDigit())
        return std::nullopt;

    const qsizetype dots = text.count(QLatin1Char('.'));
    const qsizetype commas = text.count(QLatin1Char(','));
    // The starting pair is the Turkish one; the switch swaps it where the dot is the decimal mark.
    QChar decimal = QLatin1Char(',');
    QChar group = QLatin1Char('.');
    switch (format) {
    case FeedNumberFormat::turkish:
        break;
    case FeedNumberFormat::english:
        std::swap(decimal, group);
        break;
    case FeedNumberFormat::automatic:
        // With both marks present the later one is the decimal: "1.234,56" and "1,234.56" both
        // give 1234.56. With one kind only, a single dot is a decimal point, so "1.234" is 1.234
        // here but 1234 under the Turkish format. Several commas are grouping, as in "1,234,567".
        // A single comma is a decimal, and several dots are grouping.
        if (dots > 0 && commas > 0) {
            if (text.lastIndexOf(QLatin1Char('.')) > text.lastIndexOf(QLatin1Char(',')))
                std::swap(decimal, group);
        } else if (dots == 1 || commas > 1) {
            std::swap(decimal, group);
        }
        break;
    }
    const qsizetype mark = text.indexOf(decimal);
    if (mark >= 0 && text.indexOf(decimal, mark + 1) >= 0)
        return std::nullopt;
    const QStringView whole = mark >= 0 ? QStringView(text).left(mark) : QStringView(text);
    const QStringView fraction = mark >= 0 ? QStringView(text).mid(mark + 1) : QStringView();
    // The fraction may hold digits only, so a group mark behind the decimal mark is refused:
    // "1,234.5" under the Turkish format would have the fraction "234.5".
    if (!wellGrouped(whole, group) || (mark >= 0 && !allDigits(fraction)))
        return std::nullopt;
    QString plain = whole.toString().remove(group);
    if (mark >= 0)
        plain += QLatin1Char('.') + fraction.toString();
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return negative ? -value : value;
}

// The format matters for texts only; a JSON number is taken as it is. Booleans, nulls, lists and
// objects give no value.
std::optional<double> FeedNumber::read(const nlohmann::ordered_json &value, FeedNumberFormat format)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return readText(QString::fromStdString(value.get_ref<const std::string &>()), format);
    return std::nullopt;
}

FeedMap FeedMap::fromJson(const QByteArray &text)
{
    if (text.size() > maxFileBytes)
        refuse(QStringLiteral("is larger than %1 KiB").arg(maxFileBytes / 1024));
    nlohmann::ordered_json doc;
    // Parser errors are rethrown as FeedMapError, so callers have one type to catch.
    try {
        doc = JsonDocument::parse(std::string_view(text.constData(), size_t(text.size())));
    } catch (const std::exception &e) {
        refuse(QStringLiteral("is not JSON (%1)").arg(QString::fromUtf8(e.what())));
    }
    if (!doc.is_object())
        refuse(QStringLiteral("is not a JSON object"));

    FeedMap map;
    // Set when the format key is seen. The keys may come in either order, so the pairing with
    // "updated_at" can be checked only after the loop.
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
                // The checks above leave only characters that Latin-1 can hold, so the conversion
                // loses nothing.
                map.m_headers.append(
                    qMakePair(headerName.toLatin1(),
                              QString::fromStdString(content.get<std::string>()).toLatin1()));
            }
        } else if (key == "interval_seconds" || key == "timeout_seconds") {
            // Both settings share one branch and differ in their upper bound and target. Fractions
            // are kept to the millisecond: 1.5 is stored as 1500.
            const bool interval = key == "interval_seconds";
            const double most = interval ? 3600 : 60;
            if (!value.is_number() || !(value.get<double>() >= 1) || value.get<double>() > most)
                refuse(QStringLiteral("\"%1\" needs a number of seconds from 1 to %2")
                           .arg(name)
                           .arg(most));
            (interval ? map.m_intervalMs : map.m_timeoutMs) =
                int(std::lround(value.get<double>() * 1000));
        } else if (key == "number_format") {
            // A value that is not a text and an unknown name both end up empty and get the same
            // refusal.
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
            // The path error does not know which setting it came from, so the key is put in front.
            // FeedTimeFormat::named below includes its key in its own text and needs no such
            // wrapping.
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
            // Only a number written as an integer passes; 3.0 is refused.
            if (!value.is_number_integer() || value.get<qint64>() < 1 || value.get<qint64>() > 100)
                refuse(QStringLiteral("\"confirm_polls\" needs a whole number from 1 to 100"));
            map.m_guard.confirmPolls = int(value.get<qint64>());
        } else {
            // Any key not handled above must be a catalogue symbol, so a misspelt setting is
            // refused here instead of being ignored.
            if (!ProductCatalogue::bySymbol(name))
                refuse(QStringLiteral("unknown symbol %1").arg(quoted(key)));
            // The contains checks must come first, because operator[] on a const object requires
            // the key to exist.
            if (!value.is_object() || !value.contains("buy") || !value.contains("sell") ||
                !value["buy"].is_string() || !value["sell"].is_string())
                refuse(
                    QStringLiteral("%1 needs both a \"buy\" and a \"sell\" path").arg(quoted(key)));
            // Unknown fields are refused, so a misspelt limit cannot go unnoticed. The limit is
            // stored in the guard under the symbol, not in the entry.
            for (const auto &[field, setting] : value.items()) {
                if (field == "max_move_percent")
                    map.m_guard.maxMoveBySymbol.insert(
                        name,
                        movePercent(setting, quoted(key) + QStringLiteral(" max_move_percent")));
                else if (field != "buy" && field != "sell")
                    refuse(QStringLiteral("%1 has an unknown field %2")
                               .arg(quoted(key), quoted(field)));
            }
            // Adds symbol and side to the path error, giving for example: 'GRAM' buy path 'a..b'
            // has an empty key at position 3.
            const auto path = [&](const char *side) {
                try {
                    return FeedPath::parse(QString::fromStdString(value[side].get<std::string>()));
                } catch (const FeedMapError &e) {
                    refuse(QStringLiteral("%1 %2 %3")
                               .arg(quoted(key), QLatin1String(side), QString::fromUtf8(e.what())));
                }
            };
            map.m_entries.push_back({name, path("buy"), path("sell")});
        }
    }
    if (map.m_entries.empty())
        refuse(QStringLiteral("names no product"));
    // Either both keys are given or neither: a time without a format cannot be read, and a format
    // without a path has nothing to read.
    if (map.m_updatedAt.has_value() != timeFormatNamed)
        refuse(QStringLiteral("\"updated_at\" and \"updated_at_format\" go together"));
    return map;
}

FeedMap FeedMap::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(QStringLiteral("feed map %1: cannot be read").arg(path));
    try {
        // One byte more than the limit is enough for fromJson to see that the file is too large,
        // without loading all of it.
        return fromJson(file.read(maxFileBytes + 1));
    } catch (const FeedMapError &e) {
        refuse(QStringLiteral("feed map %1: %2").arg(path, QString::fromUtf8(e.what())));
    }
}

FeedReading FeedMap::read(const nlohmann::ordered_json &document) const
{
    FeedReading reading;
    for (const Entry &entry : m_entries) {
        // Doubles as the failure flag: side returns 0 when it sets a text, and that 0 does not
        // reach a quote because the text is checked first.
        QString problem;
        const auto side = [&](const FeedPath &path, const char *name) -> double {
            const nlohmann::ordered_json *node = path.resolve(document);
            if (!node) {
                problem = QStringLiteral("%1: nothing at %2").arg(QLatin1String(name), path.text());
                return 0;
            }
            const std::optional<double> number = FeedNumber::read(*node, m_format);
            if (!number) {
                problem = QStringLiteral("%1: %2 at %3 is not a number")
                              .arg(QLatin1String(name), preview(*node), path.text());
                return 0;
            }
            // Zero and negative prices are refused along with infinities, so a stored quote has
            // two positive, finite sides.
            if (!std::isfinite(*number) || !(*number > 0)) {
                problem = QStringLiteral("%1: %2 at %3 is not a positive number")
                              .arg(QLatin1String(name), preview(*node), path.text());
                return 0;
            }
            return *number;
        };
        const double buy = side(entry.buy, "buy");
        // The sell side is skipped once buy has failed, which keeps the first reason from being
        // overwritten.
        const double sell = problem.isEmpty() ? side(entry.sell, "sell") : 0;
        if (problem.isEmpty())
            reading.quotes.insert(entry.symbol, MarketQuote{buy, sell});
        else
            reading.problems.insert(entry.symbol, problem);
    }
    // A missing or unreadable time is reported on its own and leaves the quotes in place. Without
    // a configured path both time fields stay as they were.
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

// The three fixed names are tested first; any other text is taken as a Qt date pattern and must
// prove itself before it is accepted.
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
        // "dd.MM.yyyy HH:mm:ss" gives back the same date and time and passes. Without the seconds
        // the time returns as 14:07:00 and is refused; a two-digit year fails as well, since Qt
        // reads 26 as 1926. Date and time are compared separately because the parsed value need
        // not share the probe's UTC zone.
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
    // The range also exposes a wrong unit. The seconds value 1795000000 read as milliseconds falls
    // in January 1970, and 1795000000000 read as seconds lands far beyond 2100; both are refused.
    // The lower bound is included, the upper one is not.
    constexpr qint64 earliestMs = 978307200000LL; // 2001-01-01
    constexpr qint64 latestMs = 4102444800000LL;  // 2100-01-01
    std::optional<qint64> ms;
    if (m_kind == seconds || m_kind == milliseconds) {
        // Brings both units to milliseconds. A JSON number may carry a fraction: 1795000000.25
        // seconds becomes 1795000000250.
        const qint64 scale = m_kind == seconds ? 1000 : 1;
        if (value.is_number()) {
            const double number = value.get<double>();
            if (std::isfinite(number) && std::abs(number) < 1e16)
                ms = qint64(std::llround(number * double(scale)));
        } else if (value.is_string()) {
            // A time sent as text must be a whole number; unlike a JSON number it may not have a
            // fraction.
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
        // Clock times without a zone are taken as Istanbul time, not as the server's own zone.
        // "2026-11-27T14:07:09" therefore means 11:07:09 UTC, while the same ISO text with a Z
        // keeps its own zone and means 14:07:09 UTC.
        if (m_kind == pattern || time.timeSpec() == Qt::LocalTime)
            time = QDateTime(time.date(), time.time(), istanbul);
        ms = time.toMSecsSinceEpoch();
    }
    // Also catches a value whose JSON type did not fit the format, since ms is still empty then.
    if (!ms || *ms < earliestMs || *ms >= latestMs)
        return std::nullopt;
    return ms;
}
