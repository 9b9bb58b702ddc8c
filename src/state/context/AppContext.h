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
#include "state/context/ScreenContexts.h"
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
// context as the singleton `App`; each view model receives from it one object holding only the
// parts it uses (`App.homeScreenContext`, ...).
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
    // The view models' objects, one per view model.
    Q_PROPERTY(RootShellContext *rootShellContext READ rootShellContext CONSTANT)
    Q_PROPERTY(HomeScreenContext *homeScreenContext READ homeScreenContext CONSTANT)
    Q_PROPERTY(VitrinScreenContext *vitrinScreenContext READ vitrinScreenContext CONSTANT)
    Q_PROPERTY(AdminLoginContext *adminLoginContext READ adminLoginContext CONSTANT)
    Q_PROPERTY(AdminProductsScreenContext *adminProductsScreenContext READ
                   adminProductsScreenContext CONSTANT)
    Q_PROPERTY(AdminSettingsScreenContext *adminSettingsScreenContext READ
                   adminSettingsScreenContext CONSTANT)
    Q_PROPERTY(
        AdminBoardsScreenContext *adminBoardsScreenContext READ adminBoardsScreenContext CONSTANT)
    // What the pages and widgets read besides their view models.
    Q_PROPERTY(StoreProfileState *storeProfile READ storeProfile CONSTANT)
    Q_PROPERTY(Router *router READ router CONSTANT)
    Q_PROPERTY(PlatformServices *platform READ platform CONSTANT)
    Q_PROPERTY(AdminApi *adminApi READ adminApi CONSTANT)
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

    // What this board reports to the server, and its sender; null unless Options::reportsStatus.
    BoardStatusReport *boardStatus() { return m_boardStatus.get(); }
    BoardStatusSender *boardStatusSender() { return m_boardStatusSender.get(); }

    // The market headlines: the first read starts the search; invalidate() searches again.
    NewsFeed *news();
    bool newsStarted() const { return m_news.isStarted(); }

    // Each view model's object, built on its first read from the parts above (so it starts what
    // those reads start) and kept for the run.
    RootShellContext *rootShellContext();
    HomeScreenContext *homeScreenContext();
    VitrinScreenContext *vitrinScreenContext();
    AdminLoginContext *adminLoginContext();
    AdminProductsScreenContext *adminProductsScreenContext();
    AdminSettingsScreenContext *adminSettingsScreenContext();
    AdminBoardsScreenContext *adminBoardsScreenContext();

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
    std::unique_ptr<RootShellContext> m_rootShellContext;
    std::unique_ptr<HomeScreenContext> m_homeScreenContext;
    std::unique_ptr<VitrinScreenContext> m_vitrinScreenContext;
    std::unique_ptr<AdminLoginContext> m_adminLoginContext;
    std::unique_ptr<AdminProductsScreenContext> m_adminProductsScreenContext;
    std::unique_ptr<AdminSettingsScreenContext> m_adminSettingsScreenContext;
    std::unique_ptr<AdminBoardsScreenContext> m_adminBoardsScreenContext;
};
