/*
 * Holds a shop's contact and payment details and derives from them the texts and links that are
 * shown. A profile comes from the built-in defaults or from JSON, and withFilledDefaults then
 * replaces blank fields. The fields may stay blank, so the display methods bring their own
 * fallbacks and work on any profile. IBAN text may hold several accounts, one per line, and goes
 * through normalizeIban wherever it is read, written or split. None of the methods here changes an
 * existing profile; they return new values.
 */
#include "data/models/StoreProfile.h"

#include "core/constants/StoreInfo.h"
#include "data/models/JsonFailures.h"
#include "data/models/JsonFields.h"

#include <QUrl>

namespace
{
using Json = nlohmann::ordered_json;

// Digits only: phoneTel writes the plus sign itself, and the chat link is joined without one.
constexpr char kCountryCode[] = "90";

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// Only the test ignores surrounding white space; a value that is kept is returned untrimmed.
QString orDefault(const QString &value, const QString &fallback)
{
    return isBlank(value) ? fallback : value;
}

// The decimal digits 0-9 of a text, nothing else.
QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        // An explicit range, because QChar::isDigit would also accept the digits of other scripts,
        // which do not belong in a link.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

// A nationally written number ("0512 ...") in international form after the country code.
QString withoutTrunkZero(QString digits)
{
    // Removes one zero at most: "0512" becomes "512", and a number without a leading zero is
    // unchanged.
    if (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits;
}
} // namespace

// Relies on defaults() building its result with the Fields constructor; default-constructing a
// profile in there would recurse without end.
StoreProfile::StoreProfile() : StoreProfile(defaults()) {}

StoreProfile::StoreProfile(Fields fields) : m_fields(std::move(fields)) {}

// The fields left empty here get their substitutes on display: whatsappUrl uses the phone number,
// and the warning and caption methods use texts from StoreInfo.
StoreProfile StoreProfile::defaults()
{
    return StoreProfile(Fields{
        .tabelaAdi = StoreInfo::brandName(),
        .mukellefAdi = StoreInfo::brandName(),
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

StoreProfile StoreProfile::fromJson(const Json &json)
{
    if (!json.is_object())
        throw JsonTypeFailure("store profile is not a JSON object");

    using JsonFields::textOr;
    const Fields d = defaults().fields();
    Fields f;
    // The older-style key company_name is read only when tabela_adi is absent or null. An empty
    // tabela_adi is kept as it is and does not fall through.
    f.tabelaAdi = textOr(json, "tabela_adi", textOr(json, "company_name", d.tabelaAdi));
    f.mukellefAdi = textOr(json, "mukellef_adi", d.mukellefAdi);
    // Needs tabelaAdi to be set already. A blank name sent by the server takes the sign name,
    // while an absent key has already received the default above.
    if (isBlank(f.mukellefAdi))
        f.mukellefAdi = f.tabelaAdi;
    f.iban = normalizeIban(textOr(json, "iban", d.iban));
    f.address = textOr(json, "address", d.address);
    f.mapsUrl = textOr(json, "maps_url", d.mapsUrl);
    f.phoneDisplay = textOr(json, "phone_display", d.phoneDisplay);
    f.whatsapp = textOr(json, "whatsapp", d.whatsapp);
    f.instagramUrl = textOr(json, "instagram_url", d.instagramUrl);
    f.instagramHandle = textOr(json, "instagram_handle", d.instagramHandle);
    f.websiteUrl = textOr(json, "website_url", d.websiteUrl);
    f.slogan = textOr(json, "slogan", d.slogan);
    f.ibanPaymentWarning = textOr(json, "iban_payment_warning", d.ibanPaymentWarning);
    f.vitrinInstagramCaption = textOr(json, "vitrin_instagram_caption", d.vitrinInstagramCaption);
    return StoreProfile(std::move(f));
}

Json StoreProfile::toJson() const
{
    const auto s = [](const QString &text) { return text.toStdString(); };
    Json json = Json::object();
    json["tabela_adi"] = s(m_fields.tabelaAdi);
    json["mukellef_adi"] = s(m_fields.mukellefAdi);
    // Normalised again because the Fields constructor stores the IBAN text as given.
    json["iban"] = s(normalizeIban(m_fields.iban));
    json["address"] = s(m_fields.address);
    json["maps_url"] = s(m_fields.mapsUrl);
    json["phone_display"] = s(m_fields.phoneDisplay);
    json["whatsapp"] = s(m_fields.whatsapp);
    json["instagram_url"] = s(m_fields.instagramUrl);
    json["instagram_handle"] = s(m_fields.instagramHandle);
    json["website_url"] = s(m_fields.websiteUrl);
    json["slogan"] = s(m_fields.slogan);
    json["iban_payment_warning"] = s(m_fields.ibanPaymentWarning);
    json["vitrin_instagram_caption"] = s(m_fields.vitrinInstagramCaption);
    return json;
}

// Unlike fromJson, which applies defaults to absent or null keys, this also replaces texts that
// are empty or only white space. Fields whose default is empty end up empty.
StoreProfile StoreProfile::withFilledDefaults() const
{
    const Fields d = defaults().fields();
    const Fields &f = m_fields;
    return StoreProfile(Fields{
        .tabelaAdi = orDefault(f.tabelaAdi, d.tabelaAdi),
        .mukellefAdi = orDefault(f.mukellefAdi, d.mukellefAdi),
        .iban = normalizeIban(orDefault(f.iban, d.iban)),
        .address = orDefault(f.address, d.address),
        .mapsUrl = orDefault(f.mapsUrl, d.mapsUrl),
        .phoneDisplay = orDefault(f.phoneDisplay, d.phoneDisplay),
        .whatsapp = orDefault(f.whatsapp, d.whatsapp),
        .instagramUrl = orDefault(f.instagramUrl, d.instagramUrl),
        .instagramHandle = orDefault(f.instagramHandle, d.instagramHandle),
        .websiteUrl = orDefault(f.websiteUrl, d.websiteUrl),
        .slogan = orDefault(f.slogan, d.slogan),
        .ibanPaymentWarning = orDefault(f.ibanPaymentWarning, d.ibanPaymentWarning),
        .vitrinInstagramCaption = orDefault(f.vitrinInstagramCaption, d.vitrinInstagramCaption),
    });
}

// Removes all white space within each line, converts to upper case and drops lines left empty, but
// keeps the line breaks as separators between accounts. "tr12 34", a blank line and " tr56" become
// "TR1234" and "TR56". Applying it twice changes nothing more.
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
    return normalized.isEmpty() ? normalizeIban(StoreInfo::placeholderIban()) : normalized;
}

// Holds at least one entry, since splitting a text always yields one; use ibanLines to learn
// whether a real IBAN is set.
QStringList StoreProfile::displayIbanLines() const
{
    return displayIban().split(QLatin1Char('\n'));
}

QStringList StoreProfile::ibanLines() const
{
    const QString normalized = normalizeIban(m_fields.iban);
    // The empty case is handled apart because splitting an empty text would give a list with one
    // empty entry.
    return normalized.isEmpty() ? QStringList() : normalized.split(QLatin1Char('\n'));
}

// Takes the first line as the main account, so the order in which the lines were entered matters.
QString StoreProfile::primaryIban() const
{
    const QStringList lines = ibanLines();
    return lines.isEmpty() ? StoreInfo::placeholderIban() : lines.first();
}

QString StoreProfile::displayMukellefAdi() const
{
    return orDefault(m_fields.mukellefAdi, StoreInfo::brandName());
}

// Surrounding white space is trimmed from the stored warning, and one that is then empty gives way
// to the standard text.
QString StoreProfile::displayIbanPaymentWarning() const
{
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
    if (url.isEmpty())
        url = StoreInfo::websiteUrl().trimmed();
    if (url.isEmpty())
        return QString();
    if (url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://")))
        return url;
    return QStringLiteral("https://") + url;
}

// Strips what displayWebsiteUrl may have added: 7 and 8 are the lengths of the two scheme
// prefixes. One slash at the end is dropped too.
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

// The phone number stands in for a blank WhatsApp number. Spaces and punctuation go first, then
// the trunk zero, so "0512 34" contributes "9051234" to the link. Without any digit the result is
// empty, which callers must treat as no link.
QString StoreProfile::whatsappUrl() const
{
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

// Prefers the configured map link, then a route to the written address, then the built-in
// directions.
QString StoreProfile::directionsUrl() const
{
    if (!isBlank(m_fields.mapsUrl))
        return m_fields.mapsUrl.trimmed();
    if (!isBlank(m_fields.address)) {
        // Percent-encoded as a URI component: only A-Z a-z 0-9 - _ . ! ~ * ' ( ) stay as they are.
        const QByteArray encoded = QUrl::toPercentEncoding(m_fields.address, "!~*'()");
        // The address has to be encoded first, or an ampersand in it would end the destination
        // parameter early.
        return StoreInfo::mapsDirectionsOrigin() + QStringLiteral("/maps/dir/?api=1&destination=") +
               QString::fromLatin1(encoded);
    }
    return StoreInfo::directionsUrl();
}
