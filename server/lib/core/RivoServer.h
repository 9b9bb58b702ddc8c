#pragma once

#include "core/ServerOptions.h"

#include <QObject>
#include <QString>

#include <memory>

class Database;
class ProductStore;
class SettingsStore;
class AdminAuth;
class FeedSet;
class PriceBoard;
class NewsSource;
class FaultInjector;
class BoardStore;
class BoardWatch;
class AlertWebhook;
namespace Server
{
class AdminApi;
class SettingsApi;
class BoardsApi;
} // namespace Server
class ApiRouter;
class RivoHttpServer;
class PasswordWorkers;

// The whole store server, wired together: database, market feeds, price board, the API and
// its HTTP server. `start` opens everything and listens; it returns the port, or 0 with the
// reason in `error`.
class RivoServer : public QObject
{
    Q_OBJECT
public:
    explicit RivoServer(ServerOptions options, QObject *parent = nullptr);
    ~RivoServer() override;

    quint16 start(QString *error);
    // "http://ADDR:PORT/api" (https with TLS), once started.
    QString baseUrl() const;
    // Where a generated initial admin password was written, if this start created one.
    QString initialPasswordFile() const;

private:
    void connectAlerts();
    QString storeName() const;

    ServerOptions m_options;
    quint16 m_port = 0;
    QString m_passwordFile;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<ProductStore> m_products;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<AdminAuth> m_auth;
    std::unique_ptr<FeedSet> m_feed;
    std::unique_ptr<PriceBoard> m_board;
    std::unique_ptr<NewsSource> m_news;
    std::unique_ptr<FaultInjector> m_faults;
    std::unique_ptr<PasswordWorkers> m_workers;
    std::unique_ptr<Server::AdminApi> m_adminApi;
    std::unique_ptr<Server::SettingsApi> m_settingsApi;
    std::unique_ptr<BoardStore> m_boardStore;
    std::unique_ptr<BoardWatch> m_boardWatch;
    std::unique_ptr<AlertWebhook> m_alerts;
    std::unique_ptr<Server::BoardsApi> m_boardsApi;
    std::unique_ptr<ApiRouter> m_router;
    std::unique_ptr<RivoHttpServer> m_http;
};
