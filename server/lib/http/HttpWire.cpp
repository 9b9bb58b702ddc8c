/*
 * Turns a reply into the bytes of one HTTP/1.1 message, with the reason phrase looked up from the
 * status. Only the reply's own fields are written: a prepared `wire` or a pending `later` is not
 * looked at, so the caller must deal with those first.
 */
#include "http/HttpWire.h"

QByteArray HttpWire::reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 414:
        return "URI Too Long";
    case 417:
        return "Expectation Failed";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    case 505:
        return "HTTP Version Not Supported";
    // An unlisted status still gets a phrase, which keeps the status line complete.
    default:
        return "Status";
    }
}

QByteArray HttpWire::serialize(const ApiResponse &response)
{
    QByteArray out;
    // The 256 bytes are room for the head; a longer one only makes the array grow again.
    out.reserve(response.body.size() + 256);
    out += "HTTP/1.1 ";
    out += QByteArray::number(response.status);
    out += ' ';
    out += reasonPhrase(response.status);
    out += "\r\nContent-Type: ";
    out += response.contentType;
    out += "\r\nContent-Length: ";
    out += QByteArray::number(response.body.size());
    out += "\r\nX-Content-Type-Options: nosniff\r\n";
    // A Cache-Control set by the handler stands alone; no-store is added only when there is none.
    bool cacheControl = false;
    for (const auto &header : response.headers) {
        cacheControl =
            cacheControl || header.first.compare("Cache-Control", Qt::CaseInsensitive) == 0;
        out += header.first;
        out += ": ";
        out += header.second;
        out += "\r\n";
    }
    if (!cacheControl)
        out += "Cache-Control: no-store\r\n";
    // HTTP/1.1 connections persist by default, so only closing has to be announced.
    if (response.closeConnection)
        out += "Connection: close\r\n";
    out += "\r\n";
    out += response.body;
    return out;
}
