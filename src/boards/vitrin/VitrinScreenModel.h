#pragma once

#include "boards/prices/GramHeadline.h"
#include "boards/vitrin/IstanbulClock.h"
#include "boards/vitrin/SnapshotState.h"
#include "boards/vitrin/VitrinNewsBandModel.h"
#include "boards/vitrin/VitrinQrBarModel.h"
#include "boards/vitrin/VitrinSession.h"
#include "boards/vitrin/VitrinTableModel.h"
#include "model/RivoPrice.h"
#include "state/AppSettingsState.h"
#include "state/NewsFeed.h"
#include "state/PriceStream.h"
#include "state/StoreProfileState.h"
#include "state/VitrinHours.h"
#include "state/context/PlatformServices.h"
#include "state/context/ScreenParts.h"
#include "state/router/Router.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// The view model of the TV showcase at "/vitrin". It follows the price stream and the store
// profile and hands each part of the board its share: the stream's state and banners, the
// gram-gold headline, the three price blocks, the QR bar and the news band. A snapshot reaches
// the first block at once and the others one step at a time (applyNextBlock), which the board
// takes once per presented frame, so that no one frame draws every changed cell of the board.
// Its session holds the screen (keep-awake, full screen, keys, leaving) and its clock ticks
// every second; both start when the page is complete.
class VitrinScreenModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Reads the prices, the store profile, the headlines, the server's address (for its QR
    // codes), and acts on the page stack, the device settings (TV mode, opening hours) and the
    // platform (full screen, keep-awake, display power).
    Q_PROPERTY(ScreenParts *parts READ parts WRITE setParts NOTIFY partsChanged REQUIRED)
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY viewSizeChanged)
    // The loading spinner's side and the notice's text size: read from across the shop.
    Q_PROPERTY(qreal spinnerSize READ spinnerSize NOTIFY viewSizeChanged)
    Q_PROPERTY(qreal noticeSize READ noticeSize NOTIFY viewSizeChanged)
    Q_PROPERTY(QString storeName READ storeName NOTIFY profileChanged)

    Q_PROPERTY(SnapshotState *snapshot READ snapshot CONSTANT)
    Q_PROPERTY(VitrinSession *session READ session CONSTANT)
    Q_PROPERTY(IstanbulClock *clock READ clock CONSTANT)
    Q_PROPERTY(VitrinHours *hours READ hours CONSTANT)
    Q_PROPERTY(GramHeadline *headline READ headline CONSTANT)
    Q_PROPERTY(VitrinTableModel *goldTable READ goldTable CONSTANT)
    Q_PROPERTY(VitrinTableModel *newGoldTable READ newGoldTable CONSTANT)
    Q_PROPERTY(VitrinTableModel *fxTable READ fxTable CONSTANT)
    Q_PROPERTY(VitrinQrBarModel *qrBar READ qrBar CONSTANT)
    Q_PROPERTY(VitrinNewsBandModel *newsBand READ newsBand CONSTANT)
    // Blocks still wait for the last snapshot's prices.
    Q_PROPERTY(bool blocksPending READ blocksPending NOTIFY blocksPendingChanged)
public:
    struct Section {
        QString title;
        QList<VitrinTableModel::Row> rows;
        bool fourDecimals = false;
    };
    // The three blocks of the board: "ALTIN", "YENİ ALTINLAR", "DÖVİZ KURLARI".
    static const QList<Section> &sections();
    // The visible prices of a snapshot by symbol; a later duplicate replaces an earlier one.
    static QHash<QString, RivoPrice> buildPriceMap(const QList<RivoPrice> &prices);
    // The showcase's gram gold: the "GRAM" entry of its price map, that is the last visible
    // "GRAM" product of the snapshot (a later product of a symbol replaces an earlier one).
    static std::optional<RivoPrice> gramFromPriceMap(const QHash<QString, RivoPrice> &map);

    explicit VitrinScreenModel(QObject *parent = nullptr);
    ~VitrinScreenModel() override;

    void classBegin() override {}
    void componentComplete() override { start(); }
    // Set-up: the session (keep-awake, full screen after the first frame), the clock and the
    // news refresh.
    void start();

    ScreenParts *parts() const { return m_parts; }
    void setParts(ScreenParts *parts);
    QSizeF viewSize() const { return m_viewSize; }
    void setViewSize(QSizeF size);
    qreal spinnerSize() const { return qMax(qreal(48), m_viewSize.height() * 0.07); }
    qreal noticeSize() const { return qMax(qreal(18), m_viewSize.height() * 0.028); }
    QString storeName() const;

    SnapshotState *snapshot() const { return m_snapshot; }
    VitrinSession *session() const { return m_session; }
    IstanbulClock *clock() const { return m_clock; }
    VitrinHours *hours() const { return m_hours; }

    // The board's keys: F12 (the opening hours' override), then the session's. Returns whether
    // the key press was handled.
    Q_INVOKABLE bool handleKeyPress(int key, bool isAutoRepeat);
    GramHeadline *headline() const { return m_headline; }
    VitrinTableModel *goldTable() const { return m_tables.at(0); }
    VitrinTableModel *newGoldTable() const { return m_tables.at(1); }
    VitrinTableModel *fxTable() const { return m_tables.at(2); }
    VitrinQrBarModel *qrBar() const { return m_qrBar; }
    VitrinNewsBandModel *newsBand() const { return m_newsBand; }

    bool blocksPending() const { return m_nextTable < m_tables.size(); }
    // Hands the pending prices to the next blocks: up to and including the first one they
    // change (an unchanged block is skipped). Returns whether blocks still wait.
    Q_INVOKABLE bool applyNextBlock();

signals:
    void partsChanged();
    void blocksPendingChanged();
    void viewSizeChanged();
    void profileChanged();

private:
    void rebuild();
    // The pending prices to the next blocks, up to and including the first one they change.
    void applyBlocks();
    void updateProfile();
    // Outside the opening hours the board rests: its session and its polls.
    void setResting(bool resting);
    PriceStream *prices() const { return m_parts ? m_parts->prices() : nullptr; }
    StoreProfileState *profile() const { return m_parts ? m_parts->profile() : nullptr; }

    QPointer<ScreenParts> m_parts;
    QSizeF m_viewSize;
    bool m_started = false;
    SnapshotState *m_snapshot;
    VitrinSession *m_session;
    IstanbulClock *m_clock;
    VitrinHours *m_hours;
    GramHeadline *m_headline;
    QList<VitrinTableModel *> m_tables;
    // The snapshot's prices still to be shown by the blocks from m_nextTable on.
    QHash<QString, RivoPrice> m_pendingPrices;
    qsizetype m_nextTable = 0;
    VitrinQrBarModel *m_qrBar;
    VitrinNewsBandModel *m_newsBand;
};
