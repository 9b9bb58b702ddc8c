/*
 * Turns the server's HTTP replies into prices, settings, products, boards and login tokens, or
 * throws. A price reply goes to the fast reader first and, if declined there, to the general one,
 * which checks the status, parses the envelope, tests its success flag and only then reads the
 * data. Settings follow the same order. The product, board and login readers take an envelope that
 * is already parsed and look only at its "data", not at the status or the success flag.
 */
#include "client/ReplyReaders.h"

#include "client/ApiException.h"
#include "client/PricesReplyReader.h"
#include "model/JsonDocument.h"
#include "model/JsonFailures.h"
#include "model/JsonFields.h"

#include <string>
#include <string_view>

namespace
{
constexpr qsizetype kBodyExcerpt = 120;
} // namespace

PricesResponse GeneralPriceReplyReader::readInFull(const HttpResponse &response)
{
    // Tested before the general status check, which would otherwise catch 403 too and show the
    // body excerpt instead of this advice.
    if (response.status == 403)
        throw ApiException(
            QStringLiteral("API erişimi reddedildi (403).\nLütfen en son APK sürümünü yükleyin."));
    if (response.status != 200) {
        // The body is filled in last, so a "%1" inside it stays as text and is not taken for a
        // place marker.
        throw ApiException(QStringLiteral("Fiyatlar alınamadı (HTTP %1).\n%2")
                               .arg(response.status)
                               .arg(response.text().left(kBodyExcerpt)));
    }
    const nlohmann::ordered_json envelope = Replies::objectOf(response);
    // A 200 reply can still report a failure. Testing this before "data" lets the server's own
    // message reach the user, not a complaint about a missing object.
    if (!Replies::isSuccess(envelope))
        throw ApiException(Replies::messageOf(envelope, QStringLiteral("Bilinmeyen hata")));
    return PricesResponse::fromJson(Replies::dataObjectOf(envelope, "a price reply"));
}

namespace Replies
{

nlohmann::ordered_json parseObject(const QString &text)
{
    const nlohmann::ordered_json json = JsonDocument::parse(text.toStdString());
    if (!json.is_object())
        throw JsonTypeFailure(std::string("expected a JSON object, got ") + json.type_name());
    return json;
}

// Parses a UTF-8 body straight from its bytes, without a detour through QString. A body that is
// malformed or not an object falls through to the decoded text, where parseObject raises the final
// failure: "[1]" is parsed twice and ends as "got array".
nlohmann::ordered_json objectOf(const HttpResponse &response)
{
    if (HttpClient::isUtf8(response.contentType)) {
        try {
            nlohmann::ordered_json parsed = JsonDocument::parse(
                std::string_view(response.body.constData(), size_t(response.body.size())));
            if (parsed.is_object())
                return parsed;
        } catch (const JsonFormatFailure &) {
            // Malformed UTF-8 reads with replacement characters, as text() does.
        }
    }
    return parseObject(response.text());
}

QString messageOf(const nlohmann::ordered_json &envelope, const QString &fallback)
{
    return JsonFields::textOr(envelope, "message", fallback);
}

bool isSuccess(const nlohmann::ordered_json &envelope)
{
    return JsonFields::isTrue(envelope, "success");
}

// The result refers into `envelope`, so the envelope must outlive it; passing a temporary would
// leave it dangling.
const nlohmann::ordered_json &dataObjectOf(const nlohmann::ordered_json &envelope,
                                           const char *reply)
{
    const auto data = envelope.find("data");
    if (data == envelope.end() || !data->is_object())
        throw JsonTypeFailure(std::string("\"data\" of ") + reply + " is not an object");
    return *data;
}

PricesResponse readPricesReply(const HttpResponse &response)
{
    static const PricesReplyReader fast{};
    static const GeneralPriceReplyReader general{};
    // Holds references to the two readers above, so they are static as well and are constructed
    // first.
    static const FallbackPriceReplyReader program(fast, general);
    // The general reader never declines.
    return *program.read(response);
}

namespace
{
// The object under `key` of the settings; absent or null counts as the empty object.
nlohmann::ordered_json settingsRecord(const nlohmann::ordered_json &data, const char *key)
{
    const auto it = data.find(key);
    if (it == data.end() || it->is_null())
        return nlohmann::ordered_json::object();
    // Only absent and null mean empty; a list or a string here fails the whole settings reply.
    if (!it->is_object())
        throw JsonTypeFailure(std::string("\"") + key + "\" of the settings is not an object");
    return *it;
}
} // namespace

ServerSettings readSettingsReply(const HttpResponse &response)
{
    if (response.status != 200)
        throw ApiException(QStringLiteral("Ayarlar alınamadı (%1)").arg(response.status));
    const nlohmann::ordered_json envelope = objectOf(response);
    if (!isSuccess(envelope))
        throw ApiException(messageOf(envelope, QStringLiteral("Ayarlar alınamadı")));
    const nlohmann::ordered_json &data = dataObjectOf(envelope, "a settings reply");
    ServerSettings read;
    read.profile =
        StoreProfile::fromJson(settingsRecord(data, "store_profile")).withFilledDefaults();
    read.appSettings = AppSettings::fromJson(settingsRecord(data, "app_settings"));
    return read;
}

QList<RivoPrice> productsData(const nlohmann::ordered_json &envelope)
{
    const auto data = envelope.find("data");
    if (data == envelope.end() || !data->is_array())
        throw JsonTypeFailure("\"data\" of a product reply is not a list");
    QList<RivoPrice> products;
    products.reserve(qsizetype(data->size()));
    for (const auto &element : *data) {
        // One bad element fails the whole list; no shortened list is returned.
        if (!element.is_object())
            throw JsonTypeFailure(std::string("a product must be an object, not ") +
                                  element.type_name());
        products.append(RivoPrice::fromJson(element));
    }
    return products;
}

QList<BoardEntry> boardsData(const nlohmann::ordered_json &envelope)
{
    const auto data = envelope.find("data");
    if (data == envelope.end() || !data->is_array())
        throw JsonTypeFailure("\"data\" of a board list is not a list");
    // Checked before room is reserved or a board is read. Exactly 1000 boards still pass, 1001 do
    // not.
    if (data->size() > 1000)
        throw JsonTypeFailure("a board list of more than 1000 boards");
    QList<BoardEntry> boards;
    boards.reserve(qsizetype(data->size()));
    for (const auto &element : *data) {
        try {
            boards.append(BoardEntry::fromJson(element));
        } catch (const BoardStatusFailure &failure) {
            // Rethrown as the type failure used for the other shape errors here, keeping the
            // board's own message.
            throw JsonTypeFailure("a board of the list: " + failure.message.toStdString());
        }
    }
    return boards;
}

QString loginToken(const nlohmann::ordered_json &envelope)
{
    const auto data = envelope.find("data");
    if (data == envelope.end() || !data->is_object())
        throw JsonTypeFailure("\"data\" of a login reply is not an object");
    const auto token = data->find("token");
    // The order matters: get_ref throws nlohmann's own type error on a non-string, so is_string()
    // has to be tested first.
    if (token == data->end() || !token->is_string() ||
        token->get_ref<const std::string &>().empty())
        throw JsonTypeFailure("\"token\" of a login reply is not a non-empty string");
    return QString::fromStdString(token->get<std::string>());
}

} // namespace Replies
