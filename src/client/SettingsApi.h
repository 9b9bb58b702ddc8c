#pragma once

#include "client/HttpClient.h"
#include "client/ReplyReaders.h"
#include "client/ServerAddress.h"
#include "model/AppSettings.h"
#include "model/StoreProfile.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

class TokenStore;

// The settings resource of the store server ("settings.php"): read by anybody, written with the
// stored admin token. Both speak in the two records (ServerSettings); the JSON stays inside.
class SettingsApi : public QObject
{
    Q_OBJECT
public:
    struct Options {
        QString baseUrl;                         // e.g. "https://host/api"
        std::chrono::milliseconds timeout{8000}; // the read's
    };

    SettingsApi(Options options, HttpClient &http, TokenStore &tokens, QObject *parent = nullptr);
    // Ends this API's requests in flight.
    ~SettingsApi() override;

    // The server's two records (Replies::readSettingsReply). The read is limited to the
    // settings time-out (TimeoutFailure).
    QCoro::Task<ServerSettings> fetchSettings();
    // Sends whichever of the two records is given; needs the stored admin token (without one it
    // fails before sending anything). No time limit. A 401 ends the admin session
    // (AdminSession::check, sessionEnded()); a refusal raises ApiException (the server's message
    // or "Ayarlar kaydedilemedi").
    QCoro::Task<> updateSettings(std::optional<StoreProfile> storeProfile,
                                 std::optional<AppSettings> appSettings);

signals:
    // The server refused the stored admin token; it has been forgotten.
    void sessionEnded();

private:
    ServerAddress m_server;
    std::chrono::milliseconds m_timeout;
    HttpClient &m_http;
    TokenStore &m_tokens;
};
