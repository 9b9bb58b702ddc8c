#pragma once

#include "client/HttpClient.h"
#include "client/PriceReplyReader.h"
#include "model/AppSettings.h"
#include "model/BoardStatus.h"
#include "model/PricesResponse.h"
#include "model/RivoPrice.h"
#include "model/StoreProfile.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// The general reader of a price reply, over the general JSON readers (JsonDocument, JsonFields,
// PricesResponse::fromJson, RivoPrice::fromJson). It never declines: it gives the snapshot or
// the reply's failure, "API erişimi reddedildi (403)..." for a 403, "Fiyatlar alınamadı (HTTP
// N)..." with the start of the body for another status, the envelope's message for a failed
// envelope, and the JSON failures for a body or payload the readers refuse.
class GeneralPriceReplyReader final : public PriceReplyReader
{
public:
    std::optional<PricesResponse> read(const HttpResponse &response) const override
    {
        return readInFull(response);
    }
    static PricesResponse readInFull(const HttpResponse &response);
};

// The two records of the server's settings resource, as the start-up sync stores them.
struct ServerSettings {
    StoreProfile profile;
    AppSettings appSettings;
};

// Pure readers of the store server's replies: the envelope {"success", "message", "data"} and
// what the client takes out of it. None of them sends or stores anything.
namespace Replies
{

// Parses a JSON object; JsonFormatFailure when not JSON, JsonTypeFailure when not an object.
nlohmann::ordered_json parseObject(const QString &text);
// The body of a reply parsed as a JSON object (parseObject); UTF-8 bodies are parsed as they are,
// without a detour through QString.
nlohmann::ordered_json objectOf(const HttpResponse &response);
// "message" in its text form, or `fallback` when absent or null.
QString messageOf(const nlohmann::ordered_json &envelope, const QString &fallback);
// "success" is the JSON value true.
bool isSuccess(const nlohmann::ordered_json &envelope);
// "data" of an envelope; JsonTypeFailure naming `reply` when it is absent or not an object.
const nlohmann::ordered_json &dataObjectOf(const nlohmann::ordered_json &envelope,
                                           const char *reply);

// A price endpoint's reply read into a snapshot, the way the program reads it: the fast reader
// first, the general one for whatever it declines (and so for every failure).
PricesResponse readPricesReply(const HttpResponse &response);

// A settings reply read into its two records: another status than 200 or a failed envelope
// raise ApiException, a body that is no JSON object or a "data" that is no object the JSON
// failures. A missing or null record reads as the defaults; a record that is not an object
// throws JsonTypeFailure. The profile's blank fields hold their defaults.
ServerSettings readSettingsReply(const HttpResponse &response);

// "data" of an envelope as a product list, in the server's order; JsonTypeFailure when it is no
// list or holds anything but objects.
QList<RivoPrice> productsData(const nlohmann::ordered_json &envelope);

// "data" of an envelope as the board list; JsonTypeFailure when it is no list of boards (at most
// a few hundred are read).
QList<BoardEntry> boardsData(const nlohmann::ordered_json &envelope);

// The token of a login reply's "data"; JsonTypeFailure when it is not a non-empty string.
QString loginToken(const nlohmann::ordered_json &envelope);

} // namespace Replies
