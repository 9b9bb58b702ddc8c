#pragma once

#include <QString>
#include <stdexcept>

// Failures of the HTTP transport, kept apart from ApiException so that callers can tell a
// silent server, a socket that never connected and other client errors from an HTTP status.

// The whole response did not arrive within the operation's time limit.
class TimeoutFailure : public std::runtime_error
{
public:
    explicit TimeoutFailure(const QString &url)
        : std::runtime_error(("TimeoutException: no response from " + url).toStdString())
    {
    }
};

// Socket-level failure: connection refused or reset, network unreachable, host name not
// resolved. `hostLookup` tells a failed name lookup from the rest. `server` is the base address
// of the store server the request went to (ServerAddress fills it in), empty for other hosts.
class SocketFailure : public std::runtime_error
{
public:
    SocketFailure(const QString &detail, bool hostLookup)
        : std::runtime_error(
              ((hostLookup ? "Failed host lookup: " : "SocketException: ") + detail).toStdString()),
          hostLookup(hostLookup)
    {
    }
    bool hostLookup;
    QString server;
};

// A reply that grew beyond the request's size limit (by its declared length or by what
// arrived); it was aborted before it was read.
class ReplyTooLargeFailure : public std::runtime_error
{
public:
    ReplyTooLargeFailure(const QString &url, qint64 maxBytes)
        : std::runtime_error(("ReplyTooLarge: reply from " + url + " longer than " +
                              QString::number(maxBytes) + " bytes")
                                 .toStdString())
    {
    }
};

// Any other failure reported by the HTTP client itself (TLS, protocol, proxy, ...).
class HttpClientFailure : public std::runtime_error
{
public:
    explicit HttpClientFailure(const QString &detail)
        : std::runtime_error(("ClientException: " + detail).toStdString())
    {
    }
};
