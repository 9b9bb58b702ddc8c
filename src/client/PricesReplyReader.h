#pragma once

#include "client/PriceReplyReader.h"
#include "model/PricesResponse.h"

#include <optional>
#include <string_view>

// The fast reader of a price reply, the text read once a second on every board and phone: the
// envelope {"success": true, "data": {snapshot}} read in one pass with simdjson On-Demand.
// It reads only a 200 reply in UTF-8 of the plain shape of a good reply (the kinds of value the
// server sends, no duplicated "data" or "prices", less deep than JsonDocument::maxDepth, every
// value checked) and declines anything else: another status or character set, text that is not
// JSON, a failed envelope, a value the record readers would refuse or would read through its
// JSON text. The general reader (GeneralPriceReplyReader) then gives the failure or the result;
// where this reader answers, its snapshot equals the general one's.
class PricesReplyReader final : public PriceReplyReader
{
public:
    std::optional<PricesResponse> read(const HttpResponse &response) const override;

    // The one pass over a reply's text; none where the reader declines.
    static std::optional<PricesResponse> readText(std::string_view utf8Text);
};
