/*
 * Parses the head of an HTTP/1.x request out of a raw buffer. findEnd locates the closing blank
 * line, then read cuts that span into lines, checks the request line and each field against strict
 * character rules, and derives body length and connection persistence from the fields. The first
 * broken rule ends the parse with a status and message for the client. Nothing is kept between
 * calls; the caller holds the buffer and removes the consumed bytes itself.
 */
#include "http/HttpRequestHead.h"

#include <QChar>

#include <limits>
#include <optional>

namespace
{

// The characters HTTP allows in a method or field name. Blanks, the colon and control characters
// are not among them, so a name like "Host " with a blank before its colon is refused.
bool isTokenChar(char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    switch (c) {
    case '!':
    case '#':
    case '$':
    case '%':
    case '&':
    case '\'':
    case '*':
    case '+':
    case '-':
    case '.':
    case '^':
    case '_':
    case '`':
    case '|':
    case '~':
        return true;
    default:
        return false;
    }
}

bool isToken(QByteArrayView text)
{
    // Without this test an empty text would pass, since the loop below would find nothing wrong.
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (!isTokenChar(c))
            return false;
    }
    return true;
}

// Field values: visible ASCII, blanks and bytes of UTF-8 text; no control characters.
bool isFieldValue(QByteArrayView text)
{
    for (const char c : text) {
        // Plain char may be signed; uncast, UTF-8 bytes from 0x80 up would compare as negative and
        // be refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t') || u == 0x7f)
            return false;
    }
    return true;
}

// Visible ASCII only: a blank inside the target or a raw UTF-8 byte is refused, so such characters
// must come percent-encoded.
bool isTarget(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f)
            return false;
    }
    return true;
}

QByteArrayView trimmedBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t'))
        text.chop(1);
    return text;
}

// Counts bytes, not lines: "\r\n\r\nGET" gives 4.
qsizetype leadingEmptyLines(QByteArrayView data)
{
    qsizetype i = 0;
    while (i < data.size() && (data[i] == '\r' || data[i] == '\n'))
        ++i;
    return i;
}

HttpRequestHead::Outcome refuse(int status, const QString &message)
{
    return HttpRequestHead::Outcome{status, message, 0};
}

HttpRequestHead::Outcome malformed()
{
    return refuse(400, QStringLiteral("Geçersiz HTTP isteği"));
}

} // namespace

// For "GET / HTTP/1.1\r\n\r\n" the first newline is at 15, a CR and LF follow at 16 and 17, and
// the result is 18. A caller that resumes must step back two bytes from what it has scanned,
// because the buffer may have ended between the parts of "\n\r\n".
qsizetype HttpRequestHead::findEnd(QByteArrayView data, qsizetype from)
{
    // Starting behind the leading empty lines keeps them from being taken for the end of a head.
    qsizetype i = std::max(from, leadingEmptyLines(data));
    while (true) {
        i = data.indexOf('\n', i);
        if (i < 0)
            return -1;
        if (i + 1 < data.size() && data[i + 1] == '\n')
            return i + 2;
        if (i + 2 < data.size() && data[i + 1] == '\r' && data[i + 2] == '\n')
            return i + 3;
        ++i;
    }
}

HttpRequestHead::Outcome HttpRequestHead::read(QByteArrayView data, qsizetype maxHeadBytes,
                                               HttpRequestHead *head)
{
    const qsizetype lead = leadingEmptyLines(data);
    const qsizetype end = findEnd(data, 0);
    if (end < 0 || end - lead > maxHeadBytes) {
        // Still room for more bytes, so the outcome stays at status 0 and the caller can try again
        // later.
        if (data.size() - lead < maxHeadBytes && end < 0)
            return {};
        // Tells which part is too long: no newline within the limit means the request line itself
        // (414), otherwise the fields are to blame (431).
        const qsizetype firstLineEnd = data.indexOf('\n', lead);
        if (firstLineEnd < 0 || firstLineEnd - lead > maxHeadBytes)
            return refuse(414, QStringLiteral("İstek adresi çok uzun"));
        return refuse(
            431,
            QStringLiteral("İstek başlıkları çok büyük (en fazla %1 KB)").arg(maxHeadBytes / 1024));
    }

    // Filled locally and moved out only on success, so a refusal leaves the caller's head as it
    // was.
    HttpRequestHead h;
    QByteArrayView rest = data.sliced(lead, end - lead);
    // Needs a newline in `rest`; that holds because the span ends with one and the field loop
    // stops at the blank line.
    auto nextLine = [&rest]() {
        const qsizetype newline = rest.indexOf('\n');
        QByteArrayView line = rest.first(newline);
        rest = rest.sliced(newline + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        return line;
    };

    const QByteArrayView requestLine = nextLine();
    const qsizetype firstSpace = requestLine.indexOf(' ');
    const qsizetype lastSpace = requestLine.lastIndexOf(' ');
    // Refuses an empty method, a line with fewer than two spaces and an empty target. In "GET /
    // HTTP/1.1" the spaces are at 3 and 5, which leaves the one-byte target "/". Further spaces
    // would fall inside the target, where isTarget refuses them.
    if (firstSpace <= 0 || lastSpace <= firstSpace + 1)
        return malformed();
    const QByteArrayView method = requestLine.first(firstSpace);
    const QByteArrayView target = requestLine.sliced(firstSpace + 1, lastSpace - firstSpace - 1);
    const QByteArrayView version = requestLine.sliced(lastSpace + 1);
    if (!isToken(method) || method.size() > 32 || !isTarget(target))
        return malformed();
    // The size is tested first, as the fixed positions 5, 6 and 7 are read after it. A well-formed
    // but different version such as "HTTP/2.0" passes here and gets 505 below.
    if (version.size() != 8 || !version.startsWith("HTTP/") || version[6] != '.' ||
        !QChar::isDigit(char32_t(version[5])) || !QChar::isDigit(char32_t(version[7])))
        return malformed();
    if (version[5] != '1' || (version[7] != '0' && version[7] != '1'))
        return refuse(505, QStringLiteral("Desteklenmeyen HTTP sürümü"));
    h.method = method.toByteArray();
    h.target = target.toByteArray();
    h.minorVersion = version[7] - '0';

    bool close = false;
    bool keepAliveAsked = false;
    bool transferEncoding = false;
    std::optional<QByteArrayView> length;
    QByteArrayView expect;
    while (!rest.isEmpty()) {
        const QByteArrayView line = nextLine();
        if (line.isEmpty())
            break;
        if (line.contains('\r') || line.front() == ' ' || line.front() == '\t')
            return malformed(); // a stray CR, or a folded line
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || !isToken(line.first(colon)))
            return malformed();
        const QByteArrayView name = line.first(colon);
        const QByteArrayView value = trimmedBlanks(line.sliced(colon + 1));
        if (!isFieldValue(value))
            return malformed();
        // Tested before the append, so exactly maxHeaderFields fields are accepted and the next
        // one is refused.
        if (h.headers.size() >= maxHeaderFields)
            return refuse(431, QStringLiteral("İstek başlıkları çok büyük (en fazla %1 alan)")
                                   .arg(maxHeaderFields));
        h.headers.append(qMakePair(name.toByteArray(), value.toByteArray()));

        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            // A repeated length must match byte for byte: "5" twice is accepted, "5" and "7" are
            // not, since the end of the body would then be ambiguous.
            if (value.isEmpty() || (length && *length != value))
                return malformed();
            // Digits only, so a signed value such as "-5" never reaches the conversion below.
            for (const char c : value) {
                if (c < '0' || c > '9')
                    return malformed();
            }
            length = value;
        } else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
            transferEncoding = true;
        } else if (name.compare("Connection", Qt::CaseInsensitive) == 0) {
            // The flags add up over all options and over repeated Connection fields; one "close"
            // anywhere is enough.
            for (const QByteArrayView option : QByteArray(value.toByteArray()).split(',')) {
                const QByteArrayView token = trimmedBlanks(option);
                close = close || token.compare("close", Qt::CaseInsensitive) == 0;
                keepAliveAsked =
                    keepAliveAsked || token.compare("keep-alive", Qt::CaseInsensitive) == 0;
            }
        } else if (name.compare("Expect", Qt::CaseInsensitive) == 0) {
            expect = value;
        }
    }

    // Bodies come with a length: a body sent in chunks is refused before it is read.
    if (transferEncoding)
        return refuse(411, QStringLiteral("İstek gövdesinin uzunluğu (Content-Length) "
                                          "belirtilmeli"));
    // Without the field contentLength stays 0 and the request has no body.
    if (length) {
        // Longer than 15 digits is beyond any limit; the caller refuses it by its size.
        h.contentLength = length->size() > 15 ? std::numeric_limits<qint64>::max()
                                              : length->toByteArray().toLongLong();
    }
    // From an HTTP/1.0 client the Expect field is ignored rather than refused.
    if (h.minorVersion == 1 && !expect.isEmpty()) {
        if (expect.compare("100-continue", Qt::CaseInsensitive) != 0)
            return refuse(417, QStringLiteral("Desteklenmeyen Expect başlığı"));
        h.expectContinue = true;
    }
    // "close" wins over "keep-alive"; without either, 1.1 stays open and 1.0 closes.
    h.keepAlive = !close && (h.minorVersion == 1 || keepAliveAsked);
    *head = std::move(h);
    // `end` counts from the start of `data`, skipped empty lines included, so removing that many
    // bytes leaves the first byte of the body in front.
    return Outcome{200, QString(), end};
}
