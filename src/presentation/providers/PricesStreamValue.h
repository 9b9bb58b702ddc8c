#pragma once

#include "client/Broadcast.h"
#include "model/PricesResponse.h"
#include "presentation/providers/AsyncValue.h"

class PriceRepository;

// The price stream seen as an async value: loading until the first snapshot, then the latest
// one. Subscribed from start() for as long as it lives; invalidate() drops the
// subscription and subscribes again (keeping the last snapshot while loading), so polling
// restarts with an immediate poll when nobody else was listening.
//
// Before the first snapshot the stream says nothing, also while the server cannot be reached;
// loadingNotice tells that to the customer under the loading spinner (home screen and showcase).
class PricesStreamValue : public AsyncValue<PricesResponse>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
    // unreachableNotice from the end of the first failed poll until the first snapshot arrives,
    // else empty.
    Q_PROPERTY(QString loadingNotice READ loadingNotice NOTIFY loadingNoticeChanged)
public:
    static const QString unreachableNotice;

    explicit PricesStreamValue(PriceRepository &repository, QObject *parent = nullptr);

    // Subscribes, once: polling starts with the first subscriber.
    void start();
    bool isStarted() const { return m_started; }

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
    bool m_started = false;
    bool m_seenSnapshot = false;
    bool m_unreachable = false;
};
