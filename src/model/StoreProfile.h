#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <array>

// The store's public profile: sign name, bank transfer details, contact data and the short
// texts customers see on the phone list, the contact footer and the showcase. An immutable
// value; the same JSON form travels on the wire and in the local store. Fields may be blank
// (a profile saved from the admin card is kept as typed), so every derived value copes with
// blank fields. Derived values are computed on each read.
class StoreProfile
{
    Q_GADGET
    Q_PROPERTY(QString signName READ signName CONSTANT)
    Q_PROPERTY(QString taxpayerName READ taxpayerName CONSTANT)
    Q_PROPERTY(QString iban READ iban CONSTANT)
    Q_PROPERTY(QString address READ address CONSTANT)
    Q_PROPERTY(QString mapsUrl READ mapsUrl CONSTANT)
    Q_PROPERTY(QString phoneDisplay READ phoneDisplay CONSTANT)
    Q_PROPERTY(QString whatsapp READ whatsapp CONSTANT)
    Q_PROPERTY(QString instagramUrl READ instagramUrl CONSTANT)
    Q_PROPERTY(QString instagramHandle READ instagramHandle CONSTANT)
    Q_PROPERTY(QString websiteUrl READ websiteUrl CONSTANT)
    Q_PROPERTY(QString slogan READ slogan CONSTANT)
    Q_PROPERTY(QString ibanPaymentWarning READ ibanPaymentWarning CONSTANT)
    Q_PROPERTY(QString vitrinInstagramCaption READ vitrinInstagramCaption CONSTANT)
    Q_PROPERTY(QString displayIban READ displayIban CONSTANT)
    Q_PROPERTY(QStringList displayIbanLines READ displayIbanLines CONSTANT)
    Q_PROPERTY(QStringList ibanLines READ ibanLines CONSTANT)
    Q_PROPERTY(QString primaryIban READ primaryIban CONSTANT)
    Q_PROPERTY(QString displayTaxpayerName READ displayTaxpayerName CONSTANT)
    Q_PROPERTY(QString displayIbanPaymentWarning READ displayIbanPaymentWarning CONSTANT)
    Q_PROPERTY(QString displayVitrinInstagramCaption READ displayVitrinInstagramCaption CONSTANT)
    Q_PROPERTY(QString displayWebsiteUrl READ displayWebsiteUrl CONSTANT)
    Q_PROPERTY(QString websiteDisplay READ websiteDisplay CONSTANT)
    Q_PROPERTY(QString whatsappUrl READ whatsappUrl CONSTANT)
    Q_PROPERTY(QString phoneTel READ phoneTel CONSTANT)
    Q_PROPERTY(QString directionsUrl READ directionsUrl CONSTANT)

public:
    // The thirteen texts, in the order of the JSON form.
    struct Fields {
        QString signName;
        QString taxpayerName;
        QString iban;
        QString address;
        QString mapsUrl;
        QString phoneDisplay;
        QString whatsapp;
        QString instagramUrl;
        QString instagramHandle;
        QString websiteUrl;
        QString slogan;
        QString ibanPaymentWarning;
        QString vitrinInstagramCaption;

        bool operator==(const Fields &) const = default;
    };

    // One text of the profile: its key in the JSON form and its field.
    struct JsonField {
        const char *key;
        QString Fields::*member;
    };
    // The thirteen texts in the order of the JSON form. The store server keeps exactly these.
    static const std::array<JsonField, 13> jsonFields;

    // The built-in defaults (same as defaults()).
    StoreProfile();
    explicit StoreProfile(Fields fields);

    // The profile every screen shows while no profile is loaded.
    static StoreProfile defaults();

    // Reads a JSON object leniently: a missing or null key takes its default, any other kind of
    // value is read in its text form. Throws JsonTypeFailure when `json` is not an object.
    static StoreProfile fromJson(const nlohmann::ordered_json &json);
    // The thirteen keys, all strings, the IBAN normalised.
    nlohmann::ordered_json toJson() const;
    // A copy in which every blank field holds its default.
    StoreProfile withFilledDefaults() const;

    // One IBAN per line: white space removed, upper case, empty lines dropped.
    static QString normalizeIban(const QString &text);

    const Fields &fields() const { return m_fields; }
    QString signName() const { return m_fields.signName; }
    QString taxpayerName() const { return m_fields.taxpayerName; }
    QString iban() const { return m_fields.iban; }
    QString address() const { return m_fields.address; }
    QString mapsUrl() const { return m_fields.mapsUrl; }
    QString phoneDisplay() const { return m_fields.phoneDisplay; }
    QString whatsapp() const { return m_fields.whatsapp; }
    QString instagramUrl() const { return m_fields.instagramUrl; }
    QString instagramHandle() const { return m_fields.instagramHandle; }
    QString websiteUrl() const { return m_fields.websiteUrl; }
    QString slogan() const { return m_fields.slogan; }
    QString ibanPaymentWarning() const { return m_fields.ibanPaymentWarning; }
    QString vitrinInstagramCaption() const { return m_fields.vitrinInstagramCaption; }

    // The IBANs to show; the placeholder when none is set. Never empty.
    QString displayIban() const;
    QStringList displayIbanLines() const;
    // The configured IBANs only; empty when none is set.
    QStringList ibanLines() const;
    QString primaryIban() const;
    QString displayTaxpayerName() const;
    QString displayIbanPaymentWarning() const;
    QString displayVitrinInstagramCaption() const;
    // The web site with an https:// scheme added when it has none ("" when there is no site).
    QString displayWebsiteUrl() const;
    // displayWebsiteUrl without its scheme and without one trailing "/".
    QString websiteDisplay() const;
    // Chat link for the WhatsApp number, or the phone number when that is blank; "" without digits.
    QString whatsappUrl() const;
    // "tel:+90..." for the phone number; "" without digits.
    QString phoneTel() const;
    // The map link, else a directions link to the address, else StoreInfo::directionsUrl().
    QString directionsUrl() const;

    bool operator==(const StoreProfile &other) const { return m_fields == other.m_fields; }

private:
    Fields m_fields;
};

Q_DECLARE_METATYPE(StoreProfile)
