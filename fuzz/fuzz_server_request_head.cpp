// The head of an HTTP request as rivo-server reads it off the socket: it is accepted within the
// size limit, refused with a status, or waits for more bytes; never read past its end.
#include "http/HttpRequestHead.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char *>(data), qsizetype(size));
    constexpr qsizetype limit = 16 * 1024;
    const qsizetype end = HttpRequestHead::findEnd(text, 0);
    if (end > text.size())
        std::abort();
    HttpRequestHead head;
    const HttpRequestHead::Outcome outcome = HttpRequestHead::read(text, limit, &head);
    if (outcome.status == 200 && (outcome.consumed <= 0 || outcome.consumed > text.size()))
        std::abort();
    // Incomplete (status 0) only while no blank line ends the head; a refusal says why.
    if (outcome.status == 0 && end >= 0)
        std::abort();
    if (outcome.status != 0 && outcome.status != 200 && outcome.message.isEmpty())
        std::abort();
    return 0;
}
