#pragma once

#include "client/HttpClient.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

// The store server's API address as the client calls it: the one way out to the server. Every
// request to the store server is sent through send() or sendOnOwnConnection(), which hand it to
// the HTTP client and name this server in a socket failure, so that the failure's text
// (FailureText) can say which address could not be reached.
class ServerAddress
{
public:
    // e.g. "https://host/api"; trailing "/" are dropped.
    explicit ServerAddress(QString baseUrl);

    QString baseUrl() const { return m_baseUrl; }
    // `path` under the base URL, with or without a leading "/" (a query may follow it).
    QUrl endpoint(const QString &path) const;

    // HttpClient::send and HttpClient::sendOnOwnConnection for a request to this server; a
    // SocketFailure leaves with `server` set to this base URL, every other outcome unchanged.
    QCoro::Task<HttpResponse> send(HttpClient &http, HttpClient::Request request) const;
    QCoro::Task<HttpResponse> sendOnOwnConnection(HttpClient &http,
                                                  HttpClient::Request request) const;

private:
    QCoro::Task<HttpResponse> named(QCoro::Task<HttpResponse> sending) const;

    QString m_baseUrl;
};
