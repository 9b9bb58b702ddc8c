#pragma once

#include "core/utils/AppConfig.h"
#include "data/repositories/PriceRepository.h"
#include "data/repositories/SettingsRepository.h"
#include "data/services/ApiService.h"
#include "data/services/KeyValueStore.h"
#include "presentation/home/SelectedCategory.h"
#include "presentation/providers/AdminProductsNotifier.h"
#include "presentation/providers/AppSettingsNotifier.h"
#include "presentation/providers/HasCustomAdminSettings.h"
#include "presentation/providers/NewsValue.h"
#include "presentation/providers/PricesStreamValue.h"
#include "presentation/providers/SettingsBootstrap.h"
#include "presentation/providers/StoreProfileNotifier.h"
#include "presentation/router/Router.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QJSEngine;
class QQmlEngine;

// The root of the program's object graph. Each provider is a lazily created, cached member:
// created on first use, kept for the life of the scope, and disposed in reverse order of
// creation when the scope ends. main() builds one; tests build their own against a fake server
// and a temporary store. QML reaches the installed scope as the singleton `Providers`
// (`Providers.prices`, ...).
class ProviderScope : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Providers)
    QML_SINGLETON
    Q_PROPERTY(PricesStreamValue *prices READ pricesStreamProvider CONSTANT)
    Q_PROPERTY(SelectedCategory *selectedCategory READ selectedCategoryProvider CONSTANT)
    Q_PROPERTY(AppSettingsNotifier *appSettings READ appSettingsProvider CONSTANT)
    Q_PROPERTY(StoreProfileNotifier *storeProfile READ storeProfileProvider CONSTANT)
    Q_PROPERTY(Router *router READ routerProvider CONSTANT)
    Q_PROPERTY(AdminProductsNotifier *adminProducts READ adminProductsProvider CONSTANT)
    Q_PROPERTY(
        HasCustomAdminSettings *hasCustomAdminSettings READ hasCustomAdminSettingsProvider CONSTANT)
    Q_PROPERTY(NewsValue *news READ newsProvider CONSTANT)
public:
    struct Options {
        AppConfig config;
        PriceRepository::Timing timing;
        std::chrono::milliseconds priceTimeout{15000};
        std::chrono::milliseconds loginTimeout{15000};
        std::chrono::milliseconds settingsTimeout{8000};
        std::chrono::milliseconds adminTimeout{15000};
        // The news search: per-request time-out, and other feed addresses in place of the
        // built-in ones (tests, development); empty for the built-in feeds.
        std::chrono::milliseconds newsTimeout{12000};
        QStringList newsFeedUrls;
        // A shop TV's kiosk run: the router starts on the showcase whatever TV mode says.
        bool kiosk = false;
    };

    explicit ProviderScope(Options options, QObject *parent = nullptr);
    ~ProviderScope() override;

    const AppConfig &config() const { return m_options.config; }

    // The scope QML engines hand out as `Providers`; start-up (or a test) installs it before
    // loading any QML. The scope stays owned by C++.
    static void setInstance(ProviderScope *scope);
    static ProviderScope *create(QQmlEngine *, QJSEngine *);

    KeyValueStore &keyValueStoreProvider();
    PriceRepository &priceRepositoryProvider();
    // The repository's own ApiService: reading it creates the repository.
    ApiService &apiServiceProvider();
    PricesStreamValue *pricesStreamProvider();
    // The price stream if a screen has asked for it already, else null (creates nothing).
    const PricesStreamValue *pricesStreamIfCreated() const { return m_pricesStream.get(); }
    // The home screen's category choice, kept for the whole run.
    SelectedCategory *selectedCategoryProvider();

    // Settings: the repository over the shared client, the one start-up sync, and the two
    // records every screen reads (each waits for the sync, then reads the local copy).
    SettingsRepository &settingsRepositoryProvider();
    SettingsBootstrap *settingsBootstrapProvider();
    AppSettingsNotifier *appSettingsProvider();
    StoreProfileNotifier *storeProfileProvider();

    // Built once, on first read: its initial location comes from the settings as they are at
    // that moment and from the first window; later settings changes leave it as it is.
    Router *routerProvider();

    // The admin product list, loaded on first use and kept for the whole run.
    AdminProductsNotifier *adminProductsProvider();
    // After a login: an admin product list whose last load failed (the session had ended under
    // it) loads again, so the pages the login returns to show the list, not the old failure.
    void reloadFailedAdminData();
    // Whether the device holds the earlier release's admin-products flag.
    HasCustomAdminSettings *hasCustomAdminSettingsProvider();
    // Rebuilds the price stream's subscription when it exists (an immediate poll follows).
    void invalidatePricesStream();
    // The market headlines: the first read starts the search; invalidate() searches again.
    NewsValue *newsProvider();
    // Whether something has read newsProvider (and so started a search).
    bool newsStarted() const { return m_news != nullptr; }

    // Disposes every created provider, newest first. Idempotent; the destructor calls it.
    void dispose();

private:
    // Creates `slot` with `make` on first use and registers `onDispose` (run before the object
    // is freed) in creation order.
    template <typename T, typename Make, typename OnDispose>
    T &lazily(std::unique_ptr<T> &slot, Make make, OnDispose onDispose)
    {
        if (!slot) {
            slot = make();
            T *object = slot.get();
            m_disposers.push_back([&slot, object, onDispose] {
                onDispose(*object);
                slot.reset();
            });
        }
        return *slot;
    }

    Options m_options;
    std::vector<std::function<void()>> m_disposers;
    std::unique_ptr<KeyValueStore> m_keyValueStore;
    std::unique_ptr<PriceRepository> m_priceRepository;
    std::unique_ptr<PricesStreamValue> m_pricesStream;
    std::unique_ptr<SelectedCategory> m_selectedCategory;
    std::unique_ptr<SettingsRepository> m_settingsRepository;
    std::unique_ptr<SettingsBootstrap> m_settingsBootstrap;
    std::unique_ptr<AppSettingsNotifier> m_appSettings;
    std::unique_ptr<StoreProfileNotifier> m_storeProfile;
    std::unique_ptr<Router> m_router;
    std::unique_ptr<AdminProductsNotifier> m_adminProducts;
    std::unique_ptr<HasCustomAdminSettings> m_hasCustomAdminSettings;
    std::unique_ptr<NewsValue> m_news;
};
