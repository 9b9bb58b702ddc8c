#include "client/PricesReplyReader.h"

#include "client/HttpClient.h"

#include "model/AppTimezone.h"
#include "model/JsonDocument.h"
#include "model/JsonFields.h"
#include "model/MarginTemplate.h"

#include <simdjson.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

namespace od = simdjson::ondemand;

// Deeper text is the general readers' to refuse.
constexpr int maxDepth = JsonDocument::maxDepth;

// Anything the plain shape does not cover: the general readers take over.
struct NotPlain {
};

template <typename T> T take(simdjson::simdjson_result<T> &&result)
{
    T value;
    if (std::move(result).get(value) != simdjson::SUCCESS)
        throw NotPlain{};
    return value;
}

QString textOf(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// A field's key. A key without escapes (every key the server sends) is read in place; one with
// escapes is unescaped. The document was checked for UTF-8 and control characters as a whole
// before the first field is read.
std::string_view keyOf(od::field &field)
{
    const char *const start = field.key().raw();
    for (const char *c = start;; ++c) {
        if (*c == '"')
            return std::string_view(start, size_t(c - start));
        if (*c == '\\')
            return take(field.unescaped_key());
    }
}

// Reads and checks a value nobody needs, as a full parser would have checked it.
void checkValue(od::value value, int depth)
{
    if (depth >= maxDepth)
        throw NotPlain{};
    switch (take(value.type())) {
    case od::json_type::object:
        for (auto field : take(value.get_object())) {
            od::field f = take(std::move(field));
            keyOf(f);
            checkValue(f.value(), depth + 1);
        }
        return;
    case od::json_type::array:
        for (auto element : take(value.get_array()))
            checkValue(take(std::move(element)), depth + 1);
        return;
    case od::json_type::number:
        take(value.get_number());
        return;
    case od::json_type::string:
        take(value.get_string());
        return;
    case od::json_type::boolean:
        take(value.get_bool());
        return;
    case od::json_type::null:
        if (!take(value.is_null()))
            throw NotPlain{};
        return;
    }
}

// A JSON number as a double. simdjson 3.0's portable kernel misreads decimals of more than 19
// digits (0.922337203685477580805 as 5e-21); those go to the general readers.
double plainDouble(od::value &value)
{
    int digits = 0;
    for (const char c : value.raw_json_token()) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c != '-' && c != '.')
            break;
    }
    if (digits > 19)
        throw NotPlain{};
    return take(value.get_double());
}

bool isNull(od::value &value)
{
    return take(value.type()) == od::json_type::null && take(value.is_null());
}

// A text key: none for null, the text for a string.
std::optional<QString> optionalText(od::value value)
{
    if (isNull(value))
        return std::nullopt;
    if (take(value.type()) != od::json_type::string)
        throw NotPlain{};
    return textOf(take(value.get_string()));
}

// A text key as its UTF-8 bytes: none for null. The bytes stay valid while the document is read.
std::optional<std::string_view> optionalUtf8(od::value value)
{
    if (isNull(value))
        return std::nullopt;
    if (take(value.type()) != od::json_type::string)
        throw NotPlain{};
    return take(value.get_string());
}

// An integer key: none for null, the value for a 64-bit signed integer.
std::optional<qint64> optionalInteger(od::value value)
{
    if (isNull(value))
        return std::nullopt;
    if (take(value.type()) != od::json_type::number ||
        take(value.get_number_type()) != od::number_type::signed_integer)
        throw NotPlain{};
    return take(value.get_int64());
}

// A lenient number key: none for null, a number's value, a string's lenient reading, 0 for a
// boolean.
std::optional<double> optionalLenient(od::value value)
{
    switch (take(value.type())) {
    case od::json_type::null:
        if (!take(value.is_null()))
            throw NotPlain{};
        return std::nullopt;
    case od::json_type::number:
        return plainDouble(value);
    case od::json_type::string: {
        const std::string_view text = take(value.get_string());
        return JsonFields::lenientText(std::string(text));
    }
    case od::json_type::boolean:
        take(value.get_bool());
        return 0.0;
    default:
        throw NotPlain{};
    }
}

bool visibility(od::value value)
{
    switch (take(value.type())) {
    case od::json_type::boolean:
        return take(value.get_bool());
    case od::json_type::number:
        switch (take(value.get_number_type())) {
        case od::number_type::signed_integer:
            return take(value.get_int64()) == 1;
        case od::number_type::floating_point_number:
            return plainDouble(value) == 1.0;
        default:
            throw NotPlain{};
        }
    case od::json_type::string:
        return take(value.get_string()) == "1";
    case od::json_type::null:
        if (!take(value.is_null()))
            throw NotPlain{};
        return false;
    default:
        throw NotPlain{};
    }
}

Instant instantOr(const std::optional<QString> &text)
{
    return text ? AppTimezone::parseApi(*text) : AppTimezone::now();
}

// The last text read and its value: products in a row mostly share their category and time
// stamp, which are then read once. The text stays valid while the document is read.
template <typename T> class Repeated
{
public:
    // The value of `utf8` by `make`, which gives none for a text whose value is not kept.
    template <typename Make> std::optional<T> get(std::string_view utf8, Make make)
    {
        if (m_have && utf8 == m_text)
            return m_value;
        std::optional<T> value = make(utf8);
        if (value) {
            m_have = true;
            m_text = utf8;
            m_value = *value;
        }
        return value;
    }

private:
    bool m_have = false;
    std::string_view m_text;
    T m_value{};
};

struct SnapshotTexts {
    Repeated<QString> categories;
    Repeated<Instant> stamps;

    std::optional<QString> category(const std::optional<std::string_view> &utf8)
    {
        if (!utf8)
            return std::nullopt;
        return categories.get(
            *utf8, [](std::string_view text) { return std::optional<QString>(textOf(text)); });
    }
    // The instant of a time stamp; the time of reading when there is none or it is unreadable.
    Instant stamp(const std::optional<std::string_view> &utf8)
    {
        if (!utf8)
            return AppTimezone::now();
        const std::optional<Instant> instant = stamps.get(
            *utf8, [](std::string_view text) { return AppTimezone::tryParseApi(textOf(text)); });
        return instant ? *instant : AppTimezone::now();
    }
};

RivoPrice readPrice(od::object object, SnapshotTexts &texts)
{
    std::optional<qint64> id, sortOrder;
    std::optional<QString> symbol, name;
    std::optional<std::string_view> category, marginType, updatedAt;
    std::optional<double> buy, sell, rawBuy, rawSell, rawBuyCamel, rawSellCamel, buyMargin,
        sellMargin;
    bool visible = false;
    for (auto field : object) {
        od::field f = take(std::move(field));
        const std::string_view key = keyOf(f);
        od::value value = f.value();
        if (key == "id")
            id = optionalInteger(value);
        else if (key == "symbol")
            symbol = optionalText(value);
        else if (key == "name")
            name = optionalText(value);
        else if (key == "category")
            category = optionalUtf8(value);
        else if (key == "buy")
            buy = optionalLenient(value);
        else if (key == "sell")
            sell = optionalLenient(value);
        else if (key == "raw_buy")
            rawBuy = optionalLenient(value);
        else if (key == "raw_sell")
            rawSell = optionalLenient(value);
        else if (key == "rawBuy")
            rawBuyCamel = optionalLenient(value);
        else if (key == "rawSell")
            rawSellCamel = optionalLenient(value);
        else if (key == "updated_at")
            updatedAt = optionalUtf8(value);
        else if (key == "is_visible")
            visible = visibility(value);
        else if (key == "sort_order")
            sortOrder = optionalInteger(value);
        else if (key == MarginTemplate::typeKey)
            marginType = optionalUtf8(value);
        else if (key == MarginTemplate::buyKey)
            buyMargin = optionalLenient(value);
        else if (key == MarginTemplate::sellKey)
            sellMargin = optionalLenient(value);
        else
            checkValue(value, 4);
    }

    RivoPrice price;
    price.id = id.value_or(0);
    price.symbol = symbol.value_or(QString());
    price.name = name.value_or(QString());
    price.category =
        categoryFromCode(texts.category(category).value_or(QString(categoryCode(Category::gold))));
    price.buy = buy.value_or(0);
    price.sell = sell.value_or(0);
    price.rawBuy = rawBuy ? *rawBuy : rawBuyCamel.value_or(0);
    price.rawSell = rawSell ? *rawSell : rawSellCamel.value_or(0);
    price.updatedAt = texts.stamp(updatedAt);
    price.isVisible = visible;
    price.sortOrder = sortOrder.value_or(0);
    price.marginType = marginTypeFromName(marginType.value_or(std::string_view()));
    price.buyMargin = buyMargin.value_or(0);
    price.sellMargin = sellMargin.value_or(0);
    return price;
}

PricesResponse readSnapshot(od::object object)
{
    PricesResponse response;
    bool havePrices = false;
    std::optional<QString> source, updatedAt, sourceLabel;
    std::optional<qint64> priceCount, refreshAge;
    for (auto field : object) {
        od::field f = take(std::move(field));
        const std::string_view key = keyOf(f);
        od::value value = f.value();
        if (key == "prices") {
            if (havePrices) // the last one counts; rare enough to leave to the general reader
                throw NotPlain{};
            havePrices = true;
            if (isNull(value))
                continue;
            // Room for as many products as the last snapshot had (a catalogue is some dozens).
            thread_local qsizetype lastCount = 0;
            response.prices.reserve(qMin(lastCount, qsizetype(256)));
            SnapshotTexts texts;
            for (auto element : take(value.get_array())) {
                od::value item = take(std::move(element));
                response.prices.append(readPrice(take(item.get_object()), texts));
            }
            lastCount = response.prices.size();
        } else if (key == "source") {
            source = optionalText(value);
        } else if (key == "updated_at") {
            updatedAt = optionalText(value);
        } else if (key == "is_stale") {
            if (take(value.type()) == od::json_type::boolean) {
                response.isStale = take(value.get_bool());
            } else {
                response.isStale = false;
                checkValue(value, 2);
            }
        } else if (key == "source_label") {
            sourceLabel = optionalText(value);
        } else if (key == "price_count") {
            priceCount = optionalInteger(value);
        } else if (key == "refresh_age_seconds") {
            refreshAge = optionalInteger(value);
        } else {
            checkValue(value, 2);
        }
    }
    if (source)
        response.source = *source;
    response.updatedAt = instantOr(updatedAt);
    response.sourceLabel = sourceLabel;
    response.priceCount = priceCount.value_or(response.prices.size());
    response.refreshAgeSeconds = refreshAge;
    return response;
}

} // namespace

std::optional<PricesResponse> PricesReplyReader::read(const HttpResponse &response) const
{
    if (response.status != 200 || !HttpClient::isUtf8(response.contentType))
        return std::nullopt;
    return readText(std::string_view(response.body.constData(), size_t(response.body.size())));
}

std::optional<PricesResponse> PricesReplyReader::readText(std::string_view utf8Text)
{
    // One parser per thread, its buffers reused from one reply to the next, and so is the copy
    // of the text with the zeroed padding that simdjson may read past its end.
    thread_local od::parser parser;
    thread_local std::vector<char> text;
    text.resize(utf8Text.size() + simdjson::SIMDJSON_PADDING);
    if (!utf8Text.empty())
        std::memcpy(text.data(), utf8Text.data(), utf8Text.size());
    std::memset(text.data() + utf8Text.size(), 0, simdjson::SIMDJSON_PADDING);
    const simdjson::padded_string_view padded(text.data(), utf8Text.size(), text.size());
    try {
        od::document document = take(parser.iterate(padded));
        std::optional<bool> success;
        std::optional<PricesResponse> data;
        for (auto field : take(document.get_object())) {
            od::field f = take(std::move(field));
            const std::string_view key = keyOf(f);
            od::value value = f.value();
            if (key == "success") {
                success = take(value.type()) == od::json_type::boolean && take(value.get_bool());
                if (!*success)
                    throw NotPlain{};
            } else if (key == "data") {
                if (data)
                    throw NotPlain{};
                data = readSnapshot(take(value.get_object()));
            } else {
                checkValue(value, 1);
            }
        }
        // Nothing may follow the envelope.
        if (document.current_location().error() != simdjson::OUT_OF_BOUNDS)
            throw NotPlain{};
        if (!success || !data)
            return std::nullopt;
        return data;
    } catch (const NotPlain &) {
        return std::nullopt;
    }
}
