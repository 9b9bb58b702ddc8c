#pragma once

#include "model/PricesResponse.h"
#include "state/AsyncValueBase.h"
#include "state/ConnectionBannerState.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PriceStream;

// What the price stream tells the showcase as a whole: whether it is loading, failed or has a
// snapshot; the failure text and the notice under the spinner; and the connection banners, the
// one over the board (stale prices after bannerAgeSeconds, or a lost connection in red) and the
// one of the failure view.
class SnapshotState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the showcase")
    Q_PROPERTY(AsyncValueBase::Status status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool showBanner READ showBanner NOTIFY changed)
    Q_PROPERTY(bool connectionLost READ connectionLost NOTIFY changed)
    // The line under the loading spinner (PriceStream::loadingNotice while loading).
    Q_PROPERTY(QString loadingNotice READ loadingNotice NOTIFY loadingNoticeChanged)
    Q_PROPERTY(ConnectionBannerState *banner READ banner CONSTANT)
    Q_PROPERTY(ConnectionBannerState *errorBanner READ errorBanner CONSTANT)
public:
    // A late feed younger than this shows no banner.
    static constexpr qint64 bannerAgeSeconds = 15;
    // Whether the connection banner stands above the board.
    static bool showsBanner(const PricesResponse &snapshot);

    explicit SnapshotState(QObject *parent = nullptr);

    // Follows `prices` (none: loading). The owner calls update() when the stream changes, after
    // it has read the new snapshot itself; the signals follow only what the board shows changing,
    // so that a poll which brings the same state re-evaluates nothing.
    void setPrices(PriceStream *prices);
    void update();

    AsyncValueBase::Status status() const;
    QString errorText() const;
    bool showBanner() const;
    bool connectionLost() const;
    QString loadingNotice() const;
    ConnectionBannerState *banner() const { return m_banner; }
    ConnectionBannerState *errorBanner() const { return m_errorBanner; }

signals:
    void changed();
    void loadingNoticeChanged();

private:
    const PricesResponse *snapshot() const;

    // What the board last showed, to tell a change from a repeat.
    struct Shown {
        AsyncValueBase::Status status = AsyncValueBase::Status::Loading;
        QString errorText;
        bool showBanner = false;
        bool connectionLost = false;
        bool operator==(const Shown &) const = default;
    };
    Shown shown() const;

    Shown m_shown;
    QString m_loadingNotice;

    QPointer<PriceStream> m_prices;
    ConnectionBannerState *m_banner;
    ConnectionBannerState *m_errorBanner;
};
