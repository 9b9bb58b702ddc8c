#include "presentation/providers/PricesStreamValue.h"

#include "data/repositories/PriceRepository.h"

PricesStreamValue::PricesStreamValue(PriceRepository &repository, QObject *parent)
    : AsyncValue<PricesResponse>(parent), m_repository(repository)
{
    subscribe();
}

void PricesStreamValue::subscribe()
{
    m_subscription = m_repository.watchPrices().listen(
        [this](const PricesResponse &response) { setData(response); });
}

void PricesStreamValue::invalidate()
{
    m_subscription.cancel();
    setLoading(true);
    subscribe();
}

void PricesStreamValue::dispose()
{
    m_subscription.cancel();
}
