/*
 * Builds the program's long-lived objects on demand and wires them together: a factory gets what
 * it needs by calling other providers, so reading one provider can create a whole chain. The
 * objects share one key-value store and one API client, the latter owned by the price repository.
 * Each creation also registers a disposer, and dispose() runs these backwards so that users go
 * before what they use. A separate static pointer holds the scope that QML receives, which has to
 * be installed before QML asks for it.
 */
#include "presentation/providers/ProviderScope.h"

#include "core/utils/DeviceCapabilities.h"
#include "core/utils/GuiApplication.h"
#include "data/services/IniKeyValueStore.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QWindow>

namespace
{
// A QPointer, so it turns null by itself when the installed scope is destroyed.
QPointer<ProviderScope> &installedScope()
{
    static QPointer<ProviderScope> scope;
    return scope;
}
} // namespace

void ProviderScope::setInstance(ProviderScope *scope)
{
    installedScope() = scope;
}

ProviderScope *ProviderScope::create(QQmlEngine *, QJSEngine *)
{
    ProviderScope *scope = installedScope();
    Q_ASSERT_X(scope, "Providers", "install the ProviderScope before loading QML");
    // Without this the QML engine would take ownership of the object its singleton factory
    // returns, and could delete a scope that C++ still owns.
    QJSEngine::setObjectOwnership(scope, QJSEngine::CppOwnership);
    return scope;
}

ProviderScope::ProviderScope(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options))
{
}

ProviderScope::~ProviderScope()
{
    dispose();
}

// A dependency is created inside its user's factory and so registers first. If
// pricesStreamProvider() is the first call, the disposers are store, repository, stream, and they
// run as stream, repository, store. Each one is taken off the list before it runs, so a nested or
// second call cannot run it twice.
void ProviderScope::dispose()
{
    while (!m_disposers.empty()) {
        auto disposer = std::move(m_disposers.back());
        m_disposers.pop_back();
        disposer();
    }
}

KeyValueStore &ProviderScope::keyValueStoreProvider()
{
    return lazily(
        m_keyValueStore,
        [this]() -> std::unique_ptr<KeyValueStore> {
            return std::make_unique<IniKeyValueStore>(m_options.config.storeFilePath());
        },
        [](KeyValueStore &) {});
}

// The repository keeps the API client that other providers borrow through apiServiceProvider(), so
// it has to outlive them. Its own disposal step runs before it is freed.
PriceRepository &ProviderScope::priceRepositoryProvider()
{
    return lazily(
        m_priceRepository,
        [this] {
            ApiService::Options api;
            api.baseUrl = m_options.config.apiBase;
            api.appKey = m_options.config.appKey;
            api.priceTimeout = m_options.priceTimeout;
            api.loginTimeout = m_options.loginTimeout;
            api.settingsTimeout = m_options.settingsTimeout;
            api.adminTimeout = m_options.adminTimeout;
            return std::make_unique<PriceRepository>(api, keyValueStoreProvider(),
                                                     m_options.timing);
        },
        [](PriceRepository &repository) { repository.dispose(); });
}

ApiService &ProviderScope::apiServiceProvider()
{
    return priceRepositoryProvider().apiService();
}

PricesStreamValue *ProviderScope::pricesStreamProvider()
{
    return &lazily(
        m_pricesStream,
        [this] { return std::make_unique<PricesStreamValue>(priceRepositoryProvider()); },
        [](PricesStreamValue &value) { value.dispose(); });
}

// Borrows the client and the store; asking for both inside the factory puts them earlier in the
// disposal order, so they are still there when this object is freed.
SettingsRepository &ProviderScope::settingsRepositoryProvider()
{
    return lazily(
        m_settingsRepository,
        [this] {
            return std::make_unique<SettingsRepository>(apiServiceProvider(),
                                                        keyValueStoreProvider());
        },
        [](SettingsRepository &) {});
}

SettingsBootstrap *ProviderScope::settingsBootstrapProvider()
{
    return &lazily(
        m_settingsBootstrap,
        [this] { return std::make_unique<SettingsBootstrap>(settingsRepositoryProvider()); },
        [](SettingsBootstrap &) {});
}

// Shares one SettingsBootstrap with the store profile, so reading both records starts a single
// sync.
AppSettingsNotifier *ProviderScope::appSettingsProvider()
{
    return &lazily(
        m_appSettings,
        [this] {
            return std::make_unique<AppSettingsNotifier>(*settingsBootstrapProvider(),
                                                         settingsRepositoryProvider());
        },
        [](AppSettingsNotifier &) {});
}

StoreProfileNotifier *ProviderScope::storeProfileProvider()
{
    return &lazily(
        m_storeProfile,
        [this] {
            return std::make_unique<StoreProfileNotifier>(*settingsBootstrapProvider(),
                                                          settingsRepositoryProvider());
        },
        [](StoreProfileNotifier &) {});
}

Router *ProviderScope::routerProvider()
{
    return &lazily(
        m_router,
        [this] {
            // Empty when the settings have not loaded yet, in which case the start falls back to
            // the home page unless this is a kiosk run.
            const std::optional<AppSettings> settings = appSettingsProvider()->value();
            const QString initial =
                m_options.kiosk ? QStringLiteral("/vitrin")
                                : Router::initialLocationFor(
                                      settings, DeviceCapabilities::supportsTvModeAtStartup());
            const QWindowList windows =
                runningGuiApplication() ? QGuiApplication::topLevelWindows() : QWindowList();
            // With no GUI application or no window yet, the size is a default QSizeF, which is
            // invalid rather than zero.
            const QSizeF viewSize = windows.isEmpty() ? QSizeF() : QSizeF(windows.first()->size());
            auto router = std::make_unique<Router>(apiServiceProvider(), viewSize);
            // m_router is still null here, because the slot is filled only after the factory
            // returns. Nothing that start() triggers synchronously may read routerProvider(), or a
            // second router would be built.
            router->start(initial);
            return router;
        },
        [](Router &) {});
}

SelectedCategory *ProviderScope::selectedCategoryProvider()
{
    return &lazily(
        m_selectedCategory, [] { return std::make_unique<SelectedCategory>(); },
        [](SelectedCategory &) {});
}

AdminProductsNotifier *ProviderScope::adminProductsProvider()
{
    return &lazily(
        m_adminProducts, [this] { return std::make_unique<AdminProductsNotifier>(*this); },
        [](AdminProductsNotifier &) {});
}

void ProviderScope::reloadFailedAdminData()
{
    // Looks at the member instead of calling the provider, so a login does not create the list,
    // and load it, for a user who never opened it.
    if (m_adminProducts && m_adminProducts->hasError())
        m_adminProducts->refresh();
}

HasCustomAdminSettings *ProviderScope::hasCustomAdminSettingsProvider()
{
    return &lazily(
        m_hasCustomAdminSettings,
        [this] {
            return std::make_unique<HasCustomAdminSettings>(
                priceRepositoryProvider().adminSettings());
        },
        [](HasCustomAdminSettings &) {});
}

void ProviderScope::invalidatePricesStream()
{
    // Does nothing when no one has read the stream; creating it just to restart it would be
    // pointless.
    if (m_pricesStream)
        m_pricesStream->invalidate();
}

NewsValue *ProviderScope::newsProvider()
{
    return &lazily(
        m_news,
        [this] {
            NewsService::Options news;
            news.baseUrl = m_options.config.apiBase;
            news.timeout = m_options.newsTimeout;
            // An empty override list leaves the feeds that NewsService::Options starts with.
            if (!m_options.newsFeedUrls.isEmpty())
                news.feeds = NewsService::feedsAt(m_options.newsFeedUrls);
            return std::make_unique<NewsValue>(news);
        },
        [](NewsValue &value) { value.dispose(); });
}
