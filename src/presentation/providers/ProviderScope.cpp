#include "presentation/providers/ProviderScope.h"

#include "data/services/IniKeyValueStore.h"

ProviderScope::ProviderScope(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options))
{
}

ProviderScope::~ProviderScope()
{
    dispose();
}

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

SelectedCategory *ProviderScope::selectedCategoryProvider()
{
    return &lazily(
        m_selectedCategory, [] { return std::make_unique<SelectedCategory>(); },
        [](SelectedCategory &) {});
}
