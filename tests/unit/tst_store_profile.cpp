/*
 * Fixes the rules by which a store profile is read from JSON, filled with defaults, written back
 * and turned into links and display texts. Reading already applies some rules, such as fallback
 * names and IBAN clean-up; filling is a separate step that replaces blanks; and the derived
 * properties work on a profile that has been read but not filled. The table tests parse JSON text,
 * build a profile from it and look the result up by JSON key or by property name. Expected values
 * that depend on build settings are taken from StoreInfo, so the rows hold when those settings
 * change.
 */
#include "model/JsonFailures.h"
#include "model/StoreInfo.h"
#include "model/StoreProfile.h"

#include <QMetaProperty>
#include <QRegularExpression>
#include <QTest>

using Json = nlohmann::ordered_json;

namespace
{
const QString brand = QStringLiteral("TAVİK RIVO");
// What a profile shows or is filled with when it has no IBAN of its own.
const QString placeholder = QStringLiteral("TR123456789012345678901234");

// Reads the field through toJson(), so the value is the one that would be saved. at() throws on an
// unknown key and get() on a value that isn't text, so a mistyped key in a row can't pass as an
// empty value.
QString jsonField(const StoreProfile &profile, const char *key)
{
    return QString::fromStdString(profile.toJson().at(key).get<std::string>());
}

// Looks the property up by name in the meta-object, which lets one table cover properties of
// different types. An unknown name gives an invalid QVariant, which the caller must check.
QVariant readProperty(const StoreProfile &profile, const char *name)
{
    const int index = StoreProfile::staticMetaObject.indexOfProperty(name);
    if (index < 0)
        return QVariant();
    return StoreProfile::staticMetaObject.property(index).readOnGadget(&profile);
}
} // namespace

class TestStoreProfile : public QObject
{
    Q_OBJECT

private slots:
    void defaultsHoldTheBuiltInValuesInTheirForms()
    {
        const StoreProfile d = StoreProfile::defaults();
        QCOMPARE(d.signName(), brand);
        QCOMPARE(d.taxpayerName(), brand);
        QCOMPARE(d.iban(), placeholder);
        QCOMPARE(d.slogan(), QStringLiteral("TOPTAN FİYATINA PERAKENDE SATIŞ"));
        // These three have no built-in value. Filling leaves them empty, and the derived
        // properties supply the phone number or a standard text in their place.
        QCOMPARE(d.whatsapp(), QString());
        QCOMPARE(d.ibanPaymentWarning(), QString());
        QCOMPARE(d.vitrinInstagramCaption(), QString());
        // A default-constructed profile must equal the defaults, not a set of empty fields.
        QCOMPARE(StoreProfile(), d);

        // The build settings must keep the forms the screens and links rely on.
        QVERIFY(QRegularExpression(QStringLiteral(R"(^0\d{3} \d{3} \d{2} \d{2}$)"))
                    .match(d.phoneDisplay())
                    .hasMatch());
        // The address must end with a comma, a five-digit code and two names parted by a slash, as
        // in ", 12345 Town/Province".
        QVERIFY(QRegularExpression(QStringLiteral(R"(, \d{5} [^,/]+/[^,/]+$)"))
                    .match(d.address())
                    .hasMatch());
        QVERIFY(d.mapsUrl().startsWith(QLatin1String("https://")));
        QVERIFY(d.websiteUrl().startsWith(QLatin1String("https://")));
        QVERIFY(d.instagramUrl().startsWith(QLatin1String("https://")));
        QVERIFY(d.instagramUrl().endsWith(QLatin1Char('/')));
        QVERIFY(d.instagramHandle().startsWith(QLatin1Char('@')));
        QCOMPARE(StoreInfo::directionsUrl(), d.mapsUrl());
        QVERIFY(StoreInfo::whatsappChatBase().startsWith(QLatin1String("https://")));
        QVERIFY(StoreInfo::mapsDirectionsOrigin().startsWith(QLatin1String("https://")));
        QVERIFY(!StoreInfo::townLine().isEmpty());
        // Converting to capitals must change nothing, so the setting itself has to be written in
        // capitals.
        QCOMPARE(StoreInfo::townLine(), StoreInfo::townLine().toUpper());
    }

    void fromJsonOfNothingFillsToDefaults()
    {
        // Missing keys get their defaults during reading, so the result is complete even before
        // withFilledDefaults().
        QCOMPARE(StoreProfile::fromJson(Json::object()), StoreProfile::defaults());
        QCOMPARE(StoreProfile::fromJson(Json::object()).withFilledDefaults(),
                 StoreProfile::defaults());
        // A list is refused even when it is empty; it does not count as an object without keys.
        QVERIFY_THROWS_EXCEPTION(JsonTypeFailure, StoreProfile::fromJson(Json::array()));
    }

    // "read" is the field right after fromJson(), "filled" the same field after
    // withFilledDefaults(). Rows where the two differ show which step handles the blank.
    void fromJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("filled");

        QTest::newRow("company_name stands in for the sign name")
            << QByteArray(R"({"company_name": "X"})") << QByteArray("tabela_adi") << "X"
            << "X";
        // A missing account holder and a blank one differ: missing gives the brand, while blank,
        // in a later row, gives the sign name.
        QTest::newRow("missing account holder is the brand, not the sign name")
            << QByteArray(R"({"company_name": "X"})") << QByteArray("mukellef_adi") << brand
            << brand;
        QTest::newRow("tabela_adi wins over company_name")
            << QByteArray(R"({"tabela_adi": "Y", "company_name": "X"})") << QByteArray("tabela_adi")
            << "Y"
            << "Y";
        QTest::newRow("null tabela_adi falls to company_name")
            << QByteArray(R"({"tabela_adi": null, "company_name": "X"})")
            << QByteArray("tabela_adi") << "X"
            << "X";
        // The blank is replaced while reading, so "Y" is there before any filling.
        QTest::newRow("blank account holder takes the sign name")
            << QByteArray(R"({"tabela_adi": "Y", "mukellef_adi": "  "})")
            << QByteArray("mukellef_adi") << "Y"
            << "Y";
        // An empty text is still a present value, so reading keeps it and only filling puts the
        // brand in. A null, by contrast, counts as missing.
        QTest::newRow("empty sign name survives reading only")
            << QByteArray(R"({"tabela_adi": ""})") << QByteArray("tabela_adi") << "" << brand;
        // 5123456789 is above 4294967295, the largest 32-bit value, so the row would also catch a
        // number cut down on its way to text.
        QTest::newRow("number read as its digits") << QByteArray(R"({"phone_display": 5123456789})")
                                                   << QByteArray("phone_display") << "5123456789"
                                                   << "5123456789";
        QTest::newRow("boolean read as its word")
            << QByteArray(R"({"slogan": true})") << QByteArray("slogan") << "true"
            << "true";
        QTest::newRow("decimal read as its text")
            << QByteArray(R"({"slogan": 1.5})") << QByteArray("slogan") << "1.5"
            << "1.5";
        QTest::newRow("null takes the default")
            << QByteArray(R"({"slogan": null})") << QByteArray("slogan") << StoreInfo::slogan()
            << StoreInfo::slogan();
        QTest::newRow("empty address kept until filled")
            << QByteArray(R"({"address": ""})") << QByteArray("address") << ""
            << StoreInfo::address();
        // Trimming is used to decide whether a value is blank, not to change it: " S " keeps its
        // spaces through both steps.
        QTest::newRow("spaces kept around a non-blank value")
            << QByteArray(R"({"slogan": " S "})") << QByteArray("slogan") << " S "
            << " S ";
        // With no default to put in, filling turns the three spaces into empty text.
        QTest::newRow("blank whatsapp becomes empty")
            << QByteArray(R"({"whatsapp": "   "})") << QByteArray("whatsapp") << "   "
            << "";
        QTest::newRow("blank warning becomes empty")
            << QByteArray(R"({"iban_payment_warning": " "})") << QByteArray("iban_payment_warning")
            << " "
            << "";
        // The JSON escapes become a real line feed and tab. Blanks go within each line, but the
        // line feed stays because it separates one IBAN from the next.
        QTest::newRow("iban normalised on reading")
            << QByteArray(R"({"iban": "tr12 34\nab\t9"})") << QByteArray("iban") << "TR1234\nAB9"
            << "TR1234\nAB9";
        // Clean-up leaves nothing of the two spaces, so the field reads as empty until filling. A
        // null in the next row takes the placeholder at once.
        QTest::newRow("blank iban empty, then placeholder")
            << QByteArray(R"({"iban": "  "})") << QByteArray("iban") << "" << placeholder;
        QTest::newRow("null iban is the placeholder")
            << QByteArray(R"({"iban": null})") << QByteArray("iban") << placeholder << placeholder;
        QTest::newRow("blank instagram handle filled")
            << QByteArray(R"({"instagram_handle": "\t"})") << QByteArray("instagram_handle") << "\t"
            << StoreInfo::instagramHandle();
    }

    void fromJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, key);
        QFETCH(QString, read);
        QFETCH(QString, filled);

        const StoreProfile profile = StoreProfile::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(jsonField(profile, key.constData()), read);
        // withFilledDefaults() is called on a const profile and returns a new one, so the check
        // above it sees the unfilled values.
        QCOMPARE(jsonField(profile.withFilledDefaults(), key.constData()), filled);
    }

    // Building from Fields skips the rule in fromJson() that gives a blank account holder the sign
    // name. Both filling and the display value then fall back to the brand, even though the sign
    // name is "Y".
    void blankAccountHolderFillsWithTheBrandNotTheSignName()
    {
        StoreProfile::Fields f = StoreProfile::defaults().fields();
        f.signName = QStringLiteral("Y");
        f.taxpayerName = QStringLiteral(" ");
        QCOMPARE(StoreProfile(f).withFilledDefaults().taxpayerName(), brand);
        QCOMPARE(StoreProfile(f).displayTaxpayerName(), brand);
    }

    void normalizeIban_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        // Splitting at line feeds gives "tr12 3456\r", "" and "  tr98 7654  ". Removing white
        // space, the carriage return included, and capitalising gives "TR123456", "" and
        // "TR987654"; the empty one is dropped before joining.
        QTest::newRow("lines cleaned, empty dropped") << "tr12 3456\r\n\n  tr98 7654  "
                                                      << "TR123456\nTR987654";
        QTest::newRow("spaces only") << "   \t "
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
        // Turkish case rules would turn i into a dotted capital, which has no place in an IBAN, so
        // the conversion must not follow the language.
        QTest::newRow("latin i never dotted") << "tr00 iiii"
                                              << "TR00IIII";
        QTest::newRow("trailing line feeds") << "TR1\n\n\n"
                                             << "TR1";
    }

    void normalizeIban()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(StoreProfile::normalizeIban(text), expected);
    }

    void derivedValues_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("expected");

        const QByteArray blankIban = R"({"iban": " "})";
        // ibanLines lists just what was entered, so it may be empty. The primary and display
        // values in the next rows put the placeholder in, so a screen has something to show.
        QTest::newRow("blank iban: no iban lines")
            << blankIban << QByteArray("ibanLines") << QVariant(QStringList());
        QTest::newRow("blank iban: primary is the placeholder")
            << blankIban << QByteArray("primaryIban") << QVariant(placeholder);
        QTest::newRow("blank iban: display is the placeholder")
            << blankIban << QByteArray("displayIban") << QVariant(placeholder);
        QTest::newRow("blank iban: one display line")
            << blankIban << QByteArray("displayIbanLines") << QVariant(QStringList{placeholder});
        const QByteArray twoIbans = R"({"iban": "tr11 1\ntr22 2"})";
        QTest::newRow("two ibans: lines")
            << twoIbans << QByteArray("ibanLines") << QVariant(QStringList{"TR111", "TR222"});
        QTest::newRow("two ibans: primary is the first")
            << twoIbans << QByteArray("primaryIban") << QVariant(QStringLiteral("TR111"));

        QTest::newRow("warning trimmed")
            << QByteArray(R"({"iban_payment_warning": "  W  "})")
            << QByteArray("displayIbanPaymentWarning") << QVariant(QStringLiteral("W"));
        QTest::newRow("blank warning shows the default")
            << QByteArray(R"({"iban_payment_warning": "  "})")
            << QByteArray("displayIbanPaymentWarning")
            << QVariant(
                   QStringLiteral("AÇIKLAMAYA ALTIN ALIM BEDELİ VE TC KİMLİK NUMARANIZI YAZINIZ"));
        QTest::newRow("empty caption shows the default")
            << QByteArray(R"({"vitrin_instagram_caption": ""})")
            << QByteArray("displayVitrinInstagramCaption")
            << QVariant(QStringLiteral("Instagram'dan kampanyalarımızı takip edebilirsiniz"));
        QTest::newRow("caption trimmed")
            << QByteArray(R"({"vitrin_instagram_caption": " C "})")
            << QByteArray("displayVitrinInstagramCaption") << QVariant(QStringLiteral("C"));

        const QByteArray bareHost = R"({"website_url": " example.com.tr/magaza/ "})";
        QTest::newRow("site without scheme gets https")
            << bareHost << QByteArray("displayWebsiteUrl")
            << QVariant(QStringLiteral("https://example.com.tr/magaza/"));
        QTest::newRow("site shown without scheme and last slash")
            << bareHost << QByteArray("websiteDisplay")
            << QVariant(QStringLiteral("example.com.tr/magaza"));
        QTest::newRow("http site kept")
            << QByteArray("{\"website_url\": \"http://a.tr/\"}") << QByteArray("websiteDisplay")
            << QVariant(QStringLiteral("a.tr"));
        QTest::newRow("capital scheme is not a scheme")
            << QByteArray("{\"website_url\": \"HTTP://a.tr\"}") << QByteArray("displayWebsiteUrl")
            << QVariant(QStringLiteral("https://HTTP://a.tr"));
        QTest::newRow("blank site falls back to the default")
            << QByteArray(R"({"website_url": "  "})") << QByteArray("displayWebsiteUrl")
            << QVariant(StoreInfo::websiteUrl());

        const QString chat = StoreInfo::whatsappChatBase();
        // "0512 345 67 89" is reduced to 05123456789, loses its leading zero and gets 90 in front:
        // 905123456789. The WhatsApp field is three spaces, which counts as blank.
        QTest::newRow("blank whatsapp uses the phone")
            << QByteArray(R"({"whatsapp": "   ", "phone_display": "0512 345 67 89"})")
            << QByteArray("whatsappUrl") << QVariant(chat + "905123456789");
        QTest::newRow("whatsapp number wins over the phone")
            << QByteArray(R"({"whatsapp": "0(532)-111 22 33", "phone_display": "0512"})")
            << QByteArray("whatsappUrl") << QVariant(chat + "905321112233");
        QTest::newRow("country code typed gets a second one")
            << QByteArray(R"({"whatsapp": "+90 512 345 67 89"})") << QByteArray("whatsappUrl")
            << QVariant(chat + "90905123456789");
        // "00512" loses one zero and becomes "0512", so the link ends in 900512.
        QTest::newRow("only one leading zero removed")
            << QByteArray(R"({"whatsapp": "00512"})") << QByteArray("whatsappUrl")
            << QVariant(chat + "90" + "0512");
        // Without digits the result is empty, not a link that ends in a bare 90.
        QTest::newRow("phone without digits: no chat link")
            << QByteArray(R"({"whatsapp": "", "phone_display": "yok"})")
            << QByteArray("whatsappUrl") << QVariant(QString());
        // The phone link ignores the WhatsApp number even when one is set, and puts a plus sign
        // before the country code.
        QTest::newRow("phone link")
            << QByteArray(R"({"phone_display": "0512 345 67 89", "whatsapp": "0999"})")
            << QByteArray("phoneTel") << QVariant(QStringLiteral("tel:+905123456789"));
        QTest::newRow("phone without digits: no phone link")
            << QByteArray(R"({"phone_display": "yok"})") << QByteArray("phoneTel")
            << QVariant(QString());

        // A map link that isn't blank wins over the address.
        QTest::newRow("map link trimmed")
            << QByteArray("{\"maps_url\": \" https://m.example/x \", \"address\": \"A\"}")
            << QByteArray("directionsUrl") << QVariant(QStringLiteral("https://m.example/x"));
        QTest::newRow("address becomes a directions link")
            << QByteArray(R"({"maps_url": "  ", "address": "A Sk. No:1"})")
            << QByteArray("directionsUrl")
            << QVariant(StoreInfo::mapsDirectionsOrigin() +
                        "/maps/dir/?api=1&destination=A%20Sk.%20No%3A1");
        // Letters outside ASCII are encoded byte by byte from UTF-8, so Ç gives %C3%87. The slash
        // and ampersand must be encoded or they would alter the query, while ( ) ' ! ~ * stay as
        // they are.
        QTest::newRow("address encoded as a URI component")
            << QByteArray(R"({"maps_url": "", "address": "Çarşı (1)/2 & 'b'!~*"})")
            << QByteArray("directionsUrl")
            << QVariant(
                   StoreInfo::mapsDirectionsOrigin() +
                   "/maps/dir/?api=1&destination=%C3%87ar%C5%9F%C4%B1%20(1)%2F2%20%26%20'b'!~*");
        QTest::newRow("neither map link nor address")
            << QByteArray(R"({"maps_url": "", "address": " "})") << QByteArray("directionsUrl")
            << QVariant(StoreInfo::directionsUrl());
    }

    void derivedValues()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, expected);

        const StoreProfile profile = StoreProfile::fromJson(Json::parse(json.toStdString()));
        // The profile is read without filling, so each property has to cope with blank fields on
        // its own.
        const QVariant actual = readProperty(profile, property.constData());
        // Stops a mistyped property name here, with the name in the message, before the values are
        // compared.
        QVERIFY2(actual.isValid(), property.constData());
        QCOMPARE(actual, expected);
    }

    // The key order can be checked because ordered_json keeps keys in the order they were added;
    // the plain nlohmann type would sort them. Writing normalises the IBAN but leaves a blank
    // address as it is.
    void toJsonWritesThirteenStringsInOrder()
    {
        StoreProfile::Fields f = StoreProfile::defaults().fields();
        f.iban = QStringLiteral(" tr12 34 ");
        f.address = QStringLiteral("  ");
        const Json json = StoreProfile(f).toJson();

        QStringList keys;
        for (const auto &[key, value] : json.items()) {
            keys << QString::fromStdString(key);
            QVERIFY(value.is_string());
        }
        QCOMPARE(keys, (QStringList{"tabela_adi", "mukellef_adi", "iban", "address", "maps_url",
                                    "phone_display", "whatsapp", "instagram_url",
                                    "instagram_handle", "website_url", "slogan",
                                    "iban_payment_warning", "vitrin_instagram_caption"}));
        QCOMPARE(json.at("iban").get<std::string>(), std::string("TR1234"));
        QCOMPARE(json.at("address").get<std::string>(), std::string("  "));
    }

    void toJsonThenFromJsonRoundTrips()
    {
        // Designated initialisers must follow the order in which Fields declares its members, so
        // reordering that struct breaks this list.
        const StoreProfile::Fields f{
            .signName = "Sign",
            .taxpayerName = "  ",
            .iban = "tr1 2\n tr3",
            .address = "",
            .mapsUrl = "m",
            .phoneDisplay = "p",
            .whatsapp = " ",
            .instagramUrl = "i",
            .instagramHandle = "@h",
            .websiteUrl = "w",
            .slogan = "s",
            .ibanPaymentWarning = "pw",
            .vitrinInstagramCaption = "vc",
        };
        // Two fields change on the way: each IBAN line is cleaned, and the blank account holder
        // takes the sign name when read. The empty address and the blank WhatsApp number come back
        // as they were.
        StoreProfile::Fields expected = f;
        expected.iban = QStringLiteral("TR12\nTR3");
        expected.taxpayerName = QStringLiteral("Sign");

        const StoreProfile back = StoreProfile::fromJson(StoreProfile(f).toJson());
        QCOMPARE(back, StoreProfile(expected));
        // A second round trip must change nothing, so a profile that is loaded and saved
        // repeatedly doesn't drift.
        QCOMPARE(StoreProfile::fromJson(back.toJson()), back);
    }
};

QTEST_GUILESS_MAIN(TestStoreProfile)
#include "tst_store_profile.moc"
