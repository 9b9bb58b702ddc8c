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
// resolved. `hostLookup` tells a failed name lookup from the rest.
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
