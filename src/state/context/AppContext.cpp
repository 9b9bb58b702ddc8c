/*
 * Owns the program's services and states and wires them together. One context is installed by
 * setInstance() and handed to QML by create(). The accessors start a state before returning it, so
 * the news search, for one, waits until news() is first called; appSettings() and storeProfile()
 * share one start-up sync. Sessions that end in the API clients are passed on to the router, and
 * the destructor stops the news, the status reports and the polling before the members are
 * destroyed.
 */
#include "state/context/AppContext.h"

#include "client/IniKeyValueStore.h"

#include <QJSEngine>
#include <QPointer>

namespace
{
QPointer<AppContext> &installedContext()
{
    // A guarded pointer becomes null when the context is destroyed, so instance() then returns
    // null and not a dangling address.
    static QPointer<AppContext> context;
    return context;
}

} // namespace

void AppContext::setInstance(AppContext *context)
{
    installedContext() = context;
}

AppContext *AppContext::instance()
{
    return installedContext();
}

AppContext *AppContext::create(QQmlEngine *, QJSEngine *)
{
    AppContext *context = installedContext();
    Q_ASSERT_X(context, "App", "install the AppContext before loading QML");
    // Without this the engine would take ownership of the singleton and delete it along with
    // itself, although the context belongs to the C++ side.
    QJSEngine::setObjectOwnership(context, QJSEngine::CppOwnership);
    return context;
}

PriceApi::Options AppContext::priceOptions(const Options &options)
{
    PriceApi::Options api;
    api.baseUrl = options.config.apiBase;
    api.appKey = options.config.appKey;
    api.timeout = options.priceTimeout;
    return api;
}

SettingsApi::Options AppContext::settingsOptions(const Options &options)
{
    SettingsApi::Options api;
    api.baseUrl = options.config.apiBase;
    api.timeout = options.settingsTimeout;
    return api;
}

AdminApi::Options AppContext::adminOptions(const Options &options)
{
    AdminApi::Options api;
    api.baseUrl = options.config.apiBase;
    api.loginTimeout = options.loginTimeout;
    api.timeout = options.adminTimeout;
    return api;
}

NewsService::Options AppContext::newsOptions(const Options &options)
{
    NewsService::Options news;
    news.timeout = options.newsTimeout;
    // An empty list leaves news.feeds as NewsService::Options sets it.
    if (!options.newsFeedUrls.isEmpty())
        news.feeds = NewsService::feedsAt(options.newsFeedUrls);
    return news;
}

std::unique_ptr<KeyValueStore> AppContext::storeFor(Options &options)
{
    // The store is moved out of the options, so a second call with the same options would create
    // the INI store instead.
    if (options.store)
        return std::move(options.store);
    return std::make_unique<IniKeyValueStore>(options.config.storeFilePath());
}

// options is taken by value because store and platform are moved out of it. Many members are built
// from references to others, such as the repositories from the clients and the store, so a member
// has to be declared after those it uses. In m_parts the functions start their state when called,
// while the plain pointers start nothing.
AppContext::AppContext(Options options, QObject *parent)
    : QObject(parent), m_config(options.config), m_kiosk(options.kiosk), m_store(storeFor(options)),
      m_tokenStore(*m_store), m_priceApi(priceOptions(options), m_http),
      m_settingsApi(settingsOptions(options), m_http, m_tokenStore),
      m_adminApi(adminOptions(options), m_http, m_tokenStore),
      m_priceRepository(m_priceApi, *m_store, options.timing),
      m_settingsRepository(m_settingsApi, *m_store),
      m_newsService(newsOptions(options), m_http, ServerAddress(m_config.apiBase)),
      m_platform(std::move(options.platform)), m_pricesStream(m_priceRepository),
      m_settingsBootstrap(m_settingsRepository, options.settingsRefreshInterval),
      m_appSettings(m_settingsBootstrap, m_settingsRepository),
      m_storeProfile(m_settingsBootstrap, m_settingsRepository),
      m_hasCustomAdminSettings(m_priceRepository.adminSettings()),
      m_adminProducts(m_adminApi, m_priceRepository), m_news(m_newsService), m_router(m_tokenStore),
      m_parts({.prices = [this] { return prices(); },
               .profile = [this] { return storeProfile(); },
               .news = [this] { return news(); },
               .router = &m_router,
               .settings = [this] { return appSettings(); },
               .platform = &m_platform,
               .selection = &m_selectedCategory,
               .adminApi = &m_adminApi,
               .adminProducts = &m_adminProducts,
               .hasCustomAdminSettings = [this] { return hasCustomAdminSettings(); },
               .apiBase = m_config.apiBase,
               .kiosk = m_kiosk})
{
    // Either client can find that the session has ended; both lead to the same router call.
    connect(&m_adminApi, &AdminApi::sessionEnded, &m_router, &Router::sessionEnded);
    connect(&m_settingsApi, &SettingsApi::sessionEnded, &m_router, &Router::sessionEnded);
    // A reset of every margin starts the saved-settings flag and the price stream over.
    connect(&m_adminProducts, &AdminCatalogue::resetToDefaultsDone, this, [this] {
        m_hasCustomAdminSettings.invalidate();
        // A price stream not yet in use is left alone, as its first start() begins polling anyway.
        if (m_pricesStream.isStarted())
            m_pricesStream.invalidate();
    });
    if (options.reportsStatus)
        startStatusReports(options.statusTiming);
}

void AppContext::startStatusReports(BoardStatusSender::Options timing)
{
    // The report is created before the sender, which reads it through a plain pointer for each
    // status, so it has to outlive the sender.
    m_boardStatus = std::make_unique<BoardStatusReport>(
        BoardStatusReport::boardIdIn(*m_store), BoardStatusReport::nameOr(m_config.boardName),
        m_router, m_appSettings, m_pricesStream);
    timing.baseUrl = m_config.apiBase;
    timing.appKey = m_config.appKey;
    m_boardStatusSender = std::make_unique<BoardStatusSender>(
        std::move(timing), m_http, [report = m_boardStatus.get()] { return report->current(); });
    // The first status goes out once the router shows its first page.
    connect(m_boardStatus.get(), &BoardStatusReport::changed, m_boardStatusSender.get(), [this] {
        // A change while the router has no location sends nothing. The first change with a
        // location starts the sender, and later ones are passed on through stateChanged().
        if (m_boardStatusSender->isStarted())
            m_boardStatusSender->stateChanged();
        else if (!m_router.location().isEmpty())
            m_boardStatusSender->start();
    });
}

AppContext::~AppContext()
{
    // Nothing may reach the server once the context is going: the news search is cancelled and
    // the polls stop before the members go.
    m_news.dispose();
    // The sender goes while the report it reads still exists.
    m_boardStatusSender.reset();
    // This also clears the stream's started flag, so a snapshot that still arrives is ignored.
    m_pricesStream.dispose();
    m_priceRepository.dispose();
}

PriceStream *AppContext::prices()
{
    m_pricesStream.start();
    return &m_pricesStream;
}

SettingsBootstrap *AppContext::settingsBootstrap()
{
    m_settingsBootstrap.start();
    return &m_settingsBootstrap;
}

AppSettingsState *AppContext::appSettings()
{
    settingsBootstrap();
    return &m_appSettings;
}

StoreProfileState *AppContext::storeProfile()
{
    // The profile state only waits for the bootstrap and does not start it; without this call it
    // could stay loading.
    settingsBootstrap();
    return &m_storeProfile;
}

HasCustomAdminSettings *AppContext::hasCustomAdminSettings()
{
    m_hasCustomAdminSettings.start();
    return &m_hasCustomAdminSettings;
}

NewsFeed *AppContext::news()
{
    m_news.start();
    return &m_news;
}
