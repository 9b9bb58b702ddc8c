#pragma once

#include "model/PricesResponse.h"

#include <optional>
#include <string_view>

// The fast reader of a price reply, the text read once a second on every board and phone: the
// envelope {"success": true, "data": {snapshot}} read in one pass with simdjson On-Demand.
// It reads only the plain shape of a good reply (the kinds of value the server sends, no
// duplicated "data" or "prices", less deep than JsonDocument::maxDepth, every value checked) and
// answers none for anything else: text that is not JSON, a failed envelope, a value the record
// readers would refuse or would read through its JSON text. The caller then reads the reply with
// the general readers, which give the failure or the result; where this reader answers, its
// snapshot equals theirs.
namespace PricesReplyReader
{

std::optional<PricesResponse> read(std::string_view utf8Text);

} // namespace PricesReplyReader
