/*
 * Turns a reply's broken bound into the matching exception; without a breach it returns, and the
 * caller still has to judge the reply's own network error and HTTP status.
 */
#include "client/NetworkReplies.h"

namespace NetworkReplies
{

void throwIfBreached(const Net::BoundedReply &bounded, const QString &url)
{
    switch (bounded.breach()) {
    case Net::BoundedReply::Breach::deadline:
        throw TimeoutFailure(url);
    case Net::BoundedReply::Breach::declaredSize:
    case Net::BoundedReply::Breach::receivedSize:
        throw ReplyTooLargeFailure(url, bounded.bounds().maxBytes);
    case Net::BoundedReply::Breach::redirect:
        throw HttpClientFailure(QStringLiteral("redirect refused"));
    case Net::BoundedReply::Breach::none:
        break;
    }
}

} // namespace NetworkReplies
