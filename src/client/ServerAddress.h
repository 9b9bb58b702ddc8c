#pragma once

#include "client/ApiException.h"
#include "client/NetworkFailures.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <optional>
#include <type_traits>
#include <utility>

// The store server's API address as the client calls it, and the two transport failures a
// person is told about in its terms.
class ServerAddress
{
public:
    // e.g. "https://host/api"; trailing "/" are dropped.
    explicit ServerAddress(QString baseUrl);

    QString baseUrl() const { return m_baseUrl; }
    QString hostName() const;
    // `path` under the base URL, with or without a leading "/" (a query may follow it).
    QUrl endpoint(const QString &path) const;

    // What a person reads when the server cannot be reached: the address in use and its host.
    QString connectionFailureMessage() const;
    // What a person reads when the server did not answer in time.
    static const QString timeoutMessage;

    // Runs `action`, turning socket failures and time-outs into ApiException messages. Other
    // client failures (HttpClientFailure) pass unchanged: Qt reports every connection failure as
    // a network error code, which the HTTP client raises as SocketFailure.
    template <typename T> QCoro::Task<T> guarded(QCoro::Task<T> action) const;

private:
    QString m_baseUrl;
};

template <typename T> QCoro::Task<T> ServerAddress::guarded(QCoro::Task<T> action) const
{
    // Failures are translated outside the catch blocks: a coroutine may not suspend in one.
    std::optional<QString> translated;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(action);
            co_return;
        } else {
            co_return co_await std::move(action);
        }
    } catch (const SocketFailure &) {
        translated = connectionFailureMessage();
    } catch (const TimeoutFailure &) {
        translated = timeoutMessage;
    }
    throw ApiException(*translated);
}
