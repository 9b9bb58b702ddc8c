#pragma once

#include "core/utils/Broadcast.h"
#include "data/models/PricesResponse.h"
#include "presentation/providers/AsyncValue.h"

class PriceRepository;

// The price stream seen as an async value: loading until the first snapshot, then the latest
// one. Subscribed as soon as it is created and for as long as it lives; invalidate() drops the
// subscription and subscribes again (keeping the last snapshot while loading), so polling
// restarts with an immediate poll when nobody else was listening.
//
// Before the first snapshot the stream says nothing, also while the server cannot be reached;
// loadingNotice tells that to the customer under the loading spinner (home screen and showcase).
class PricesStreamValue : public AsyncValue<PricesResponse>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the provider scope")
    // unreachableNotice from the end of the first failed poll until the first snapshot arrives,
    // else empty.
    Q_PROPERTY(QString loadingNotice READ loadingNotice NOTIFY loadingNoticeChanged)
public:
    static const QString unreachableNotice;

    explicit PricesStreamValue(PriceRepository &repository, QObject *parent = nullptr);

    void invalidate();
    void dispose();

    QString loadingNotice() const { return m_unreachable ? unreachableNotice : QString(); }

signals:
    // Each snapshot the stream publishes, after the value has changed to it.
    void snapshot();
    void loadingNoticeChanged();

private:
    void subscribe();
    void setUnreachable(bool unreachable);

    PriceRepository &m_repository;
    Broadcast<PricesResponse>::Subscription m_subscription;
    bool m_seenSnapshot = false;
    bool m_unreachable = false;
};
