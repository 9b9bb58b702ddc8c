/*
 * Reads a number from a JSON value: a JSON number is taken as it stands, a text goes through
 * `readText`. That function strips a minus and one currency or percent sign, lets only digits and
 * the two marks pass, decides which mark is the decimal one, checks the grouping and only then
 * converts. The order matters, as each step relies on what the earlier ones removed or refused. A
 * failure returns none and puts a reason into `why` if the caller gave one.
 */
#include "feeds/FeedNumber.h"

#include <utility>

namespace
{

// Only ASCII digits count, whereas QChar::isDigit accepts those of other scripts. Empty text is
// false, so an empty group or fraction fails with it.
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
    // "1.234" splits into "1" and "234" and passes; "52.46" fails on its second group of two
    // digits. Without a mark there is one group of free length, so "5246" passes.
    const QList<QStringView> groups = text.split(mark);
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

bool isSign(QChar c)
{
    return c == QChar(0x20BA) || c == QLatin1Char('$') || c == QChar(0x20AC) ||
           c == QChar(0x00A3) || c == QLatin1Char('%');
}

// Takes one currency or percent sign off either end of `text`, and the spaces beside it.
void dropSign(QString &text, bool &negative)
{
    // At most one branch runs, so a second sign stays in the text and the character check in
    // `readText` refuses it: "₺5 TL" becomes "5 TL".
    if (!text.isEmpty() && isSign(text.front())) {
        text = text.mid(1).trimmed();
        // "₺-5" as well as "-₺5".
        if (!negative && text.startsWith(QLatin1Char('-'))) {
            // Only without an earlier minus: in "-₺-5" the second one stays and is refused later.
            negative = true;
            text.remove(0, 1);
        }
    } else if (!text.isEmpty() && isSign(text.back())) {
        text.chop(1);
        text = text.trimmed();
    } else if (text.endsWith(QLatin1String("TL"))) {
        text.chop(2);
        text = text.trimmed();
    }
}

// A single mark with one to three digits before it (not starting with 0) and exactly three after:
// "5.246" is 5246 with the mark grouping and 5.246 with it as the decimal mark.
bool ambiguous(const QString &text, qsizetype dots, qsizetype commas)
{
    if (dots + commas != 1)
        return false;
    const qsizetype mark =
        dots == 1 ? text.indexOf(QLatin1Char('.')) : text.indexOf(QLatin1Char(','));
    // In "5.246" the mark is at 1 and 5 - 1 - 1 = 3 digits follow, so it is ambiguous. "1234.567"
    // is not: four digits cannot be a first group.
    return mark >= 1 && mark <= 3 && text.size() - mark - 1 == 3 &&
           text.front() != QLatin1Char('0');
}

} // namespace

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

std::optional<double> FeedNumber::readText(const QString &raw, FeedNumberFormat format,
                                           QString *why)
{
    const auto refuse = [why](const QString &reason) -> std::optional<double> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const QString notANumber = QStringLiteral("is not a number");
    QString text = raw.trimmed();
    if (text.isEmpty() || text.size() > 40)
        return refuse(notANumber);
    bool negative = false;
    if (text.startsWith(QLatin1Char('-'))) {
        negative = true;
        text.remove(0, 1);
    }
    dropSign(text, negative);
    // Past this loop only ASCII digits, dots and commas remain, so the isDigit tests below can
    // meet no digits of other scripts.
    for (const QChar c : std::as_const(text)) {
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('.') &&
            c != QLatin1Char(','))
            return refuse(notANumber);
    }
    // Refuses ".5" and "5,": a mark needs a digit on both sides.
    if (text.isEmpty() || !text.front().isDigit() || !text.back().isDigit())
        return refuse(notANumber);

    const qsizetype dots = text.count(QLatin1Char('.'));
    const qsizetype commas = text.count(QLatin1Char(','));
    QChar decimal = QLatin1Char(',');
    QChar group = QLatin1Char('.');
    switch (format) {
    case FeedNumberFormat::turkish:
        break;
    case FeedNumberFormat::english:
        std::swap(decimal, group);
        break;
    case FeedNumberFormat::automatic:
        if (ambiguous(text, dots, commas)) {
            // Naming a format keeps these calls from coming back to the automatic case. For
            // "5.246" the hint offers 5246 and 5.246.
            const auto asTr = readText(text, FeedNumberFormat::turkish);
            const auto asEn = readText(text, FeedNumberFormat::english);
            return refuse(QStringLiteral("has an ambiguous decimal mark: set \"number_format\" "
                                         "to \"tr\" if it means %1, or to \"en\" if it means %2")
                              .arg(QString::number(asTr.value_or(0), 'g', 12),
                                   QString::number(asEn.value_or(0), 'g', 12)));
        }
        if (dots > 0 && commas > 0) {
            if (text.lastIndexOf(QLatin1Char('.')) > text.lastIndexOf(QLatin1Char(',')))
                std::swap(decimal, group);
        } else if (dots == 1 || commas > 1) {
            // A single dot is the decimal mark and repeated commas are grouping, so both need the
            // English roles. One comma or repeated dots already fit the Turkish roles set above.
            std::swap(decimal, group);
        }
        break;
    }
    const qsizetype mark = text.indexOf(decimal);
    if (mark >= 0 && text.indexOf(decimal, mark + 1) >= 0)
        return refuse(notANumber);
    const QStringView whole = mark >= 0 ? QStringView(text).left(mark) : QStringView(text);
    const QStringView fraction = mark >= 0 ? QStringView(text).mid(mark + 1) : QStringView();
    // Grouping is allowed only before the decimal mark. "5,246.80" under "tr" splits at the comma
    // into "5" and "246.80", and the dot in the fraction gets it refused.
    if (!wellGrouped(whole, group) || (mark >= 0 && !allDigits(fraction)))
        return refuse(notANumber);
    QString plain = whole.toString().remove(group);
    if (mark >= 0)
        plain += QLatin1Char('.') + fraction.toString();
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok)
        return refuse(notANumber);
    return negative ? -value : value;
}

std::optional<double> FeedNumber::read(const nlohmann::ordered_json &value, FeedNumberFormat format,
                                       QString *why)
{
    // The format has no say here, and neither sign nor size is checked.
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return readText(QString::fromStdString(value.get_ref<const std::string &>()), format, why);
    if (why)
        *why = QStringLiteral("is not a number");
    return std::nullopt;
}
