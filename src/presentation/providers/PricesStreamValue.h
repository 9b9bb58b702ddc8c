#pragma once

#include "core/utils/Broadcast.h"
#include "data/models/PricesResponse.h"
#include "presentation/providers/AsyncValue.h"

class PriceRepository;

// The price stream seen as an async value: loading until the first snapshot, then the latest
// one. Subscribed as soon as it is created and for as long as it lives; invalidate() drops the
// subscription and subscribes again (keeping the last snapshot while loading), so polling
// restarts with an immediate poll when nobody else was listening.
class PricesStreamValue : public AsyncValue<PricesResponse>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the provider scope")
public:
    explicit PricesStreamValue(PriceRepository &repository, QObject *parent = nullptr);

    void invalidate();
    void dispose();

private:
    void subscribe();

    PriceRepository &m_repository;
    Broadcast<PricesResponse>::Subscription m_subscription;
};
