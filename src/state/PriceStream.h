#pragma once

#include "model/PricesResponse.h"
#include "state/AsyncValue.h"

class PriceRepository;

// The price stream seen as an async value: loading until the first snapshot, then the latest
// one. start() sets the repository polling for as long as this value lives; invalidate() goes
// back to loading (keeping the last snapshot) and starts polling over with an immediate poll.
//
// Before the first snapshot the stream says nothing, also while the server cannot be reached;
// loadingNotice tells that to the customer under the loading spinner (home screen and showcase).
class PriceStream : public AsyncValue<PricesResponse>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
    // unreachableNotice from the end of the first failed poll until the first snapshot arrives,
    // else empty.
    Q_PROPERTY(QString loadingNotice READ loadingNotice NOTIFY loadingNoticeChanged)
public:
    static const QString unreachableNotice;

    explicit PriceStream(PriceRepository &repository, QObject *parent = nullptr);

    // Starts polling, once.
    void start();
    bool isStarted() const { return m_started; }

    void invalidate();
    void dispose();
    // Polls seldom while the showcase rests outside the opening hours
    // (PriceRepository::setResting); waking polls at once.
    void setResting(bool resting);

    QString loadingNotice() const { return m_unreachable ? unreachableNotice : QString(); }

signals:
    // Each snapshot the stream publishes, after the value has changed to it.
    void snapshot();
    void loadingNoticeChanged();

private:
    void setUnreachable(bool unreachable);

    PriceRepository &m_repository;
    bool m_started = false;
    bool m_seenSnapshot = false;
    bool m_unreachable = false;
};
