// An RSS document from a news feed: items are read or the document is refused, never more
// than the item cap.
#include "Refusals.h"
#include "client/NewsService.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the reading mode, the rest is the document.
    const bool filter = data[0] & 1;
    const QByteArray xml(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QList<NewsItem> items;
    // Not well-formed: refused.
    if (refused([&] {
            items = NewsService::readRss(xml, QStringLiteral("https://www.bloomberght.com/rss"),
                                         filter);
        }))
        return 0;
    if (items.size() > NewsService::maxItems)
        std::abort();
    return 0;
}
