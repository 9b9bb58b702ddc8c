#pragma once

#include "client/AdminApi.h"
#include "client/AppConfig.h"
#include "client/BoardStatusSender.h"
#include "client/HttpClient.h"
#include "client/KeyValueStore.h"
#include "client/NewsService.h"
#include "client/PriceApi.h"
#include "client/PriceRepository.h"
#include "client/SettingsApi.h"
#include "client/SettingsRepository.h"
#include "client/TokenStore.h"
#include "state/AdminCatalogue.h"
#include "state/AppSettingsState.h"
#include "state/BoardStatusReport.h"
#include "state/HasCustomAdminSettings.h"
#include "state/NewsFeed.h"
#include "state/PriceStream.h"
#include "state/SelectedCategory.h"
#include "state/SettingsBootstrap.h"
#include "state/StoreProfileState.h"
#include "state/context/PlatformServices.h"
#include "state/context/ScreenParts.h"
#include "state/router/Router.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>

class QJSEngine;
class QQmlEngine;

// The program's object graph, built in one place: every long-lived object is a member, created
// in dependency order when the context is built and destroyed in reverse order with it. Start-up
// builds one for the window and one for the price check (`--check`, over a store in memory);
// tests build their own against a fake server and a temporary store. QML reaches the installed
// context as the singleton `App` in the root view only, which hands `App.parts` to every page;
// each view model reads the parts it uses from that one handle.
//
// Objects that talk to the server start on their first read, not when they are built: the price
// stream subscribes, the settings sync and the news search start the first time a screen (or a
// test) asks for them; the products screen starts the admin product list's first load, and the
// root shell starts the router once the settings are there.
class AppContext : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    // What the view models read, handed to every page (ScreenParts).
    Q_PROPERTY(ScreenParts *parts READ parts CONSTANT)
public:
    struct Options {
        AppConfig config;
        PriceRepository::Timing timing;
        std::chrono::milliseconds priceTimeout{15000};
        std::chrono::milliseconds loginTimeout{15000};
        std::chrono::milliseconds settingsTimeout{8000};
        // How often a running board reads the settings again (a schedule or profile saved from
        // another device).
        std::chrono::milliseconds settingsRefreshInterval{
            SettingsBootstrap::defaultRefreshInterval};
        std::chrono::milliseconds adminTimeout{15000};
        // The news search: per-request time-out, and other feed addresses in place of the
        // built-in ones (tests, development); empty for the built-in feeds.
        std::chrono::milliseconds newsTimeout{12000};
        QStringList newsFeedUrls;
        // A shop TV's kiosk run: the router starts on the showcase whatever TV mode says.
        bool kiosk = false;
        // The board tells the store server its status (the window's run; not --check).
        bool reportsStatus = false;
        BoardStatusSender::Options statusTiming;
        // Window control, keep-awake and link handler; the system's own where left empty.
        PlatformServices::Parts platform;
        // The device's store; the config's store file where left empty.
        std::unique_ptr<KeyValueStore> store;
    };

    explicit AppContext(Options options, QObject *parent = nullptr);
    ~AppContext() override;

    const AppConfig &config() const { return m_config; }
    QString apiBase() const { return m_config.apiBase; }
    bool kiosk() const { return m_kiosk; }

    // The context QML engines hand out as `App`; start-up (or a test) installs it before loading
    // any QML. The context stays owned by C++.
    static void setInstance(AppContext *context);
    // The installed context, or none.
    static AppContext *instance();
    static AppContext *create(QQmlEngine *, QJSEngine *);

    KeyValueStore &store() { return *m_store; }
    // Where the admin token is kept (the router's guard asks it).
    TokenStore &tokenStore() { return m_tokenStore; }
    HttpClient &http() { return m_http; }
    SettingsApi &settingsApi() { return m_settingsApi; }
    AdminApi *adminApi() { return &m_adminApi; }
    PriceRepository &priceRepository() { return m_priceRepository; }
    SettingsRepository &settingsRepository() { return m_settingsRepository; }
    PlatformServices *platform() { return &m_platform; }

    // The one price stream every board reads; the first read subscribes (and so starts polling).
    PriceStream *prices();
    // The price stream if something has read it already, else null (starts nothing).
    const PriceStream *pricesIfStarted() const
    {
        return m_pricesStream.isStarted() ? &m_pricesStream : nullptr;
    }
    // The home screen's category choice, kept for the whole run.
    SelectedCategory *selectedCategory() { return &m_selectedCategory; }

    // The one start-up sync (started by the first read of any of the three) and the two records
    // every screen reads (each waits for the sync, then reads the local copy).
    SettingsBootstrap *settingsBootstrap();
    AppSettingsState *appSettings();
    StoreProfileState *storeProfile();

    // The page stack. The root shell starts it when the settings are there (its first page
    // follows them and the window's size).
    Router *router() { return &m_router; }

    // The admin product list, kept for the whole run; the products screen starts its first load
    // (a login page only reloads it after a login when its last load failed).
    AdminCatalogue *adminProducts() { return &m_adminProducts; }
    // Whether the device holds the earlier release's admin-products flag.
    HasCustomAdminSettings *hasCustomAdminSettings();

    // What this board reports to the server; null unless Options::reportsStatus.
    BoardStatusReport *boardStatus() { return m_boardStatus.get(); }

    // The market headlines: the first read starts the search; invalidate() searches again.
    NewsFeed *news();
    bool newsStarted() const { return m_news.isStarted(); }

    // The view models' parts, each read through the getters above on its first read (so a
    // screen starts what it reads and nothing else).
    ScreenParts *parts() { return &m_parts; }

private:
    static PriceApi::Options priceOptions(const Options &options);
    static SettingsApi::Options settingsOptions(const Options &options);
    static AdminApi::Options adminOptions(const Options &options);
    static NewsService::Options newsOptions(const Options &options);
    static std::unique_ptr<KeyValueStore> storeFor(Options &options);
    void startStatusReports(BoardStatusSender::Options timing);

    AppConfig m_config;
    bool m_kiosk;
    std::unique_ptr<KeyValueStore> m_store;
    TokenStore m_tokenStore;
    HttpClient m_http;
    PriceApi m_priceApi;
    SettingsApi m_settingsApi;
    AdminApi m_adminApi;
    PriceRepository m_priceRepository;
    SettingsRepository m_settingsRepository;
    NewsService m_newsService;
    PlatformServices m_platform;
    PriceStream m_pricesStream;
    SelectedCategory m_selectedCategory;
    SettingsBootstrap m_settingsBootstrap;
    AppSettingsState m_appSettings;
    StoreProfileState m_storeProfile;
    HasCustomAdminSettings m_hasCustomAdminSettings;
    AdminCatalogue m_adminProducts;
    NewsFeed m_news;
    Router m_router;
    std::unique_ptr<BoardStatusReport> m_boardStatus;
    std::unique_ptr<BoardStatusSender> m_boardStatusSender;
    // Last, so that it goes first.
    ScreenParts m_parts;
};
