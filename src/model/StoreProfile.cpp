/*
 * Reads, writes and completes the store profile, and derives the texts and links shown from it.
 * One table of keys and member pointers drives reading, writing and default filling, so the three
 * cover the same fields. The stored fields stay as given, and the derived getters trim, normalise
 * or replace blank values on each call. IBAN handling goes through normalizeIban, and both phone
 * links share the digit filter and the country code.
 */
#include "model/StoreProfile.h"

#include "model/JsonFailures.h"
#include "model/JsonFields.h"
#include "model/StoreInfo.h"

#include <QUrl>

namespace
{
using Json = nlohmann::ordered_json;

constexpr char kCountryCode[] = "90";

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// Only the test trims; a value that is not blank comes back with its outer spaces.
QString orDefault(const QString &value, const QString &fallback)
{
    return isBlank(value) ? fallback : value;
}

// The decimal digits 0-9 of a text, nothing else.
QString digitsOf(const QString &text)
{
    QString digits;
    // The range test keeps ASCII digits only, whereas QChar::isDigit would also let digits of
    // other scripts into the links.
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

// A nationally written number ("0512 ...") in international form after the country code.
QString withoutTrunkZero(QString digits)
{
    // Only one leading zero goes: "0512" becomes "512", and the callers put "90" in front to get
    // "90512".
    if (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits;
}
} // namespace

// Delegates to defaults(), which must keep using the Fields constructor; building a StoreProfile()
// in there would recurse without end.
StoreProfile::StoreProfile() : StoreProfile(defaults()) {}

StoreProfile::StoreProfile(Fields fields) : m_fields(std::move(fields)) {}

StoreProfile StoreProfile::defaults()
{
    // WhatsApp, payment warning and caption stay blank on purpose of the getters: whatsappUrl()
    // turns to the phone number, and the other two show their StoreInfo text.
    return StoreProfile(Fields{
        .signName = StoreInfo::brandName(),
        .taxpayerName = StoreInfo::brandName(),
        .iban = StoreInfo::placeholderIban(),
        .address = StoreInfo::address(),
        .mapsUrl = StoreInfo::mapsUrl(),
        .phoneDisplay = StoreInfo::phoneDisplay(),
        .whatsapp = QString(),
        .instagramUrl = StoreInfo::instagramUrl(),
        .instagramHandle = StoreInfo::instagramHandle(),
        .websiteUrl = StoreInfo::websiteUrl(),
        .slogan = StoreInfo::slogan(),
        .ibanPaymentWarning = QString(),
        .vitrinInstagramCaption = QString(),
    });
}

// A field missing from this table would be neither read, written nor filled with its default. The
// row order is also the key order of the written JSON.
const std::array<StoreProfile::JsonField, 13> StoreProfile::jsonFields = {{
    {"tabela_adi", &Fields::signName},
    {"mukellef_adi", &Fields::taxpayerName},
    {"iban", &Fields::iban},
    {"address", &Fields::address},
    {"maps_url", &Fields::mapsUrl},
    {"phone_display", &Fields::phoneDisplay},
    {"whatsapp", &Fields::whatsapp},
    {"instagram_url", &Fields::instagramUrl},
    {"instagram_handle", &Fields::instagramHandle},
    {"website_url", &Fields::websiteUrl},
    {"slogan", &Fields::slogan},
    {"iban_payment_warning", &Fields::ibanPaymentWarning},
    {"vitrin_instagram_caption", &Fields::vitrinInstagramCaption},
}};

StoreProfile StoreProfile::fromJson(const Json &json)
{
    if (!json.is_object())
        throw JsonTypeFailure("store profile is not a JSON object");

    using JsonFields::textOr;
    // Taken once before the loop, so each key falls back to the default of its own field.
    const Fields d = defaults().fields();
    Fields f;
    for (const JsonField &field : jsonFields)
        f.*field.member = textOr(json, field.key, d.*field.member);
    // Older servers name the sign "company_name".
    f.signName = textOr(json, "tabela_adi", textOr(json, "company_name", d.signName));
    // Runs after the sign name is settled, because a taxpayer name that is still blank takes that
    // name and not the built-in one.
    if (isBlank(f.taxpayerName))
        f.taxpayerName = f.signName;
    f.iban = normalizeIban(f.iban);
    return StoreProfile(std::move(f));
}

Json StoreProfile::toJson() const
{
    Json json = Json::object();
    for (const JsonField &field : jsonFields)
        json[field.key] = (m_fields.*field.member).toStdString();
    // Replaces the text the loop has just written, since the field may hold an IBAN as typed. The
    // key keeps its place in the ordered object.
    json["iban"] = normalizeIban(m_fields.iban).toStdString();
    return json;
}

StoreProfile StoreProfile::withFilledDefaults() const
{
    const Fields d = defaults().fields();
    Fields f;
    for (const JsonField &field : jsonFields)
        f.*field.member = orDefault(m_fields.*field.member, d.*field.member);
    f.iban = normalizeIban(f.iban);
    return StoreProfile(std::move(f));
}

// Splits at line feeds first, because the feed itself counts as white space and would otherwise
// merge the IBANs. "tr12 34", an empty line and " tr56" become "TR1234" and "TR56" on two lines.
// Blank input gives an empty string, and normalising twice changes nothing.
QString StoreProfile::normalizeIban(const QString &text)
{
    QStringList lines;
    const QStringList parts = text.split(QLatin1Char('\n'));
    for (const QString &part : parts) {
        QString line;
        line.reserve(part.size());
        for (const QChar c : part) {
            if (!c.isSpace())
                line.append(c);
        }
        if (!line.isEmpty())
            lines.append(line.toUpper());
    }
    return lines.join(QLatin1Char('\n'));
}

QString StoreProfile::displayIban() const
{
    const QString normalized = normalizeIban(m_fields.iban);
    // The placeholder is normalised too, so callers get the same form in both cases.
    return normalized.isEmpty() ? normalizeIban(StoreInfo::placeholderIban()) : normalized;
}

QStringList StoreProfile::displayIbanLines() const
{
    return displayIban().split(QLatin1Char('\n'));
}

QStringList StoreProfile::ibanLines() const
{
    const QString normalized = normalizeIban(m_fields.iban);
    // Splitting an empty string would give a list with one empty entry, so that case returns an
    // empty list instead.
    return normalized.isEmpty() ? QStringList() : normalized.split(QLatin1Char('\n'));
}

QString StoreProfile::primaryIban() const
{
    const QStringList lines = ibanLines();
    // Unlike ibanLines(), this falls back to the placeholder, so a caller that needs a configured
    // IBAN must check ibanLines() first.
    return lines.isEmpty() ? StoreInfo::placeholderIban() : lines.first();
}

QString StoreProfile::displayTaxpayerName() const
{
    return orDefault(m_fields.taxpayerName, StoreInfo::brandName());
}

QString StoreProfile::displayIbanPaymentWarning() const
{
    // The text is shown trimmed, unlike the taxpayer name, which keeps its outer spaces.
    const QString warning = m_fields.ibanPaymentWarning.trimmed();
    return warning.isEmpty() ? StoreInfo::defaultPaymentWarning() : warning;
}

QString StoreProfile::displayVitrinInstagramCaption() const
{
    const QString caption = m_fields.vitrinInstagramCaption.trimmed();
    return caption.isEmpty() ? StoreInfo::defaultInstagramCaption() : caption;
}

QString StoreProfile::displayWebsiteUrl() const
{
    QString url = m_fields.websiteUrl.trimmed();
    // The build setting can be blank as well, so emptiness is tested again before a scheme is
    // added.
    if (url.isEmpty())
        url = StoreInfo::websiteUrl().trimmed();
    if (url.isEmpty())
        return QString();
    if (url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://")))
        return url;
    return QStringLiteral("https://") + url;
}

QString StoreProfile::websiteDisplay() const
{
    QString url = displayWebsiteUrl();
    if (url.isEmpty())
        return QString();
    if (url.startsWith(QLatin1String("http://")))
        url.remove(0, 7);
    else if (url.startsWith(QLatin1String("https://")))
        url.remove(0, 8);
    if (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QString StoreProfile::whatsappUrl() const
{
    // The phone number steps in only for a blank WhatsApp field; a text without digits there gives
    // no link.
    const QString source = isBlank(m_fields.whatsapp) ? m_fields.phoneDisplay : m_fields.whatsapp;
    const QString digits = digitsOf(source);
    if (digits.isEmpty())
        return QString();
    return StoreInfo::whatsappChatBase() + QLatin1String(kCountryCode) + withoutTrunkZero(digits);
}

QString StoreProfile::phoneTel() const
{
    const QString digits = digitsOf(m_fields.phoneDisplay);
    if (digits.isEmpty())
        return QString();
    return QStringLiteral("tel:+") + QLatin1String(kCountryCode) + withoutTrunkZero(digits);
}

QString StoreProfile::directionsUrl() const
{
    // The order is the priority: a stored map link wins over the address, and the built-in link
    // comes last.
    if (!isBlank(m_fields.mapsUrl))
        return m_fields.mapsUrl.trimmed();
    if (!isBlank(m_fields.address)) {
        // Percent-encoded as a URI component: only A-Z a-z 0-9 - _ . ! ~ * ' ( ) stay as they are.
        const QByteArray encoded = QUrl::toPercentEncoding(m_fields.address, "!~*'()");
        // Percent-encoding leaves only ASCII bytes, so reading them as Latin-1 loses nothing.
        return StoreInfo::mapsDirectionsOrigin() + QStringLiteral("/maps/dir/?api=1&destination=") +
               QString::fromLatin1(encoded);
    }
    return StoreInfo::directionsUrl();
}
