#pragma once

#include <QHash>

#include "api/AdminApi.h"
#include "api/BoardsApi.h"
#include "api/FaultInjector.h"
#include "api/NewsSource.h"
#include "api/SettingsApi.h"
#include "feeds/PriceBoard.h"
#include "http/ApiRequest.h"
#include "http/ApiResponse.h"

#include <QString>

#include <functional>

// Maps a request to its endpoint and turns refusals and failures into envelopes: every path of
// the API under /api, the download pages under /indir, and the drill controls under /api/dev
// when they are enabled.
class ApiRouter
{
public:
    struct Config {
        QString appKey;
        bool devControls = false;
        QString iosUrl;
        QString androidUrl;
    };

    ApiRouter(Config config, PriceBoard &board, Server::AdminApi &admin,
              Server::SettingsApi &settings, Server::BoardsApi &boards, NewsSource &news,
              FaultInjector &faults);

    // The reply to `request`; a reply that comes later (see ApiResponse::later) never fails
    // otherwise than with an envelope either.
    ApiResponse handle(const ApiRequest &request);

    static constexpr qsizetype maxBodyBytes = 64 * 1024;

private:
    // `work`'s reply, or the refusal or server failure it raised as an envelope.
    static ApiResponse settle(const std::function<ApiResponse()> &work, const ApiRequest &request);
    ApiResponse dispatch(const ApiRequest &request);
    ApiResponse prices(const ApiRequest &request);
    ApiResponse news(const ApiRequest &request);
    ApiResponse downloadPage(bool ios);
    ApiResponse devFault(const ApiRequest &request);
    ApiResponse devFeed(const ApiRequest &request);
    // GET /api/dev/requests: how many requests each path has had, for tests and drills.
    ApiResponse devRequests() const;
    void count(const QString &path);
    bool appKeyMatches(const QByteArray &presented) const;

    Config m_config;
    QByteArray m_appKey;
    PriceBoard &m_board;
    Server::AdminApi &m_admin;
    Server::SettingsApi &m_settings;
    Server::BoardsApi &m_boards;
    NewsSource &m_news;
    FaultInjector &m_faults;
    // With the dev controls on: requests per path, at most maxCountedPaths different paths.
    QHash<QString, qint64> m_requestCounts;
    static constexpr qsizetype maxCountedPaths = 64;
};
