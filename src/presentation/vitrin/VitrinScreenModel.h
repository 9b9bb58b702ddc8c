#pragma once

#include "core/utils/Instant.h"
#include "data/models/PricesResponse.h"
#include "data/models/RivoPrice.h"
#include "presentation/home/ConnectionBannerState.h"
#include "presentation/providers/ProviderScope.h"
#include "presentation/vitrin/ShowcaseTableModel.h"
#include "presentation/vitrin/VitrinNewsBandModel.h"
#include "presentation/vitrin/VitrinQrBarModel.h"

#include <QColor>
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickWindow>
#include <QSizeF>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class KeepAwake;
class TvFullscreen;

// The view model of the TV showcase at "/vitrin". While it lives it keeps the display awake;
// after the first frame it puts the window into full screen; it ticks the Istanbul clock every
// second and refreshes the news every 15 minutes; it answers F11 and Esc; and it turns each
// price snapshot into the gram-gold headline and the three price blocks. Leaving (the close
// button, or the router's back keys, which it registers for) switches TV mode off when it is on
// and takes the window out of full screen. Every timer tick and every
// awaited step checks that the showcase still lives before it touches anything.
class VitrinScreenModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(ProviderScope *scope READ scope WRITE setScope NOTIFY scopeChanged)
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY viewSizeChanged)

    Q_PROPERTY(State state READ state NOTIFY snapshotChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY snapshotChanged)
    Q_PROPERTY(bool showBanner READ showBanner NOTIFY snapshotChanged)
    Q_PROPERTY(bool connectionLost READ connectionLost NOTIFY snapshotChanged)
    // The line under the loading spinner (PricesStreamValue::loadingNotice while loading).
    Q_PROPERTY(QString loadingNotice READ loadingNotice NOTIFY loadingNoticeChanged)
    // The loading spinner's side and the notice's text size: read from across the shop.
    Q_PROPERTY(qreal spinnerSize READ spinnerSize NOTIFY viewSizeChanged)
    Q_PROPERTY(qreal noticeSize READ noticeSize NOTIFY viewSizeChanged)
    // The banner over the board (stale prices, lost connection) and the one of the error view.
    Q_PROPERTY(ConnectionBannerState *banner READ banner CONSTANT)
    Q_PROPERTY(ConnectionBannerState *errorBanner READ errorBanner CONSTANT)

    Q_PROPERTY(QString storeName READ storeName NOTIFY profileChanged)
    Q_PROPERTY(QString clockText READ clockText NOTIFY clockChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY clockChanged)

    Q_PROPERTY(bool showGramHero READ showGramHero NOTIFY snapshotChanged)
    Q_PROPERTY(QString heroBuyText READ heroBuyText NOTIFY snapshotChanged)
    Q_PROPERTY(QString heroSellText READ heroSellText NOTIFY snapshotChanged)
    Q_PROPERTY(QColor heroSellColor READ heroSellColor NOTIFY snapshotChanged)
    Q_PROPERTY(QString heroArrow READ heroArrow NOTIFY snapshotChanged)

    Q_PROPERTY(bool fullscreen READ fullscreen NOTIFY fullscreenChanged)
    Q_PROPERTY(QString fullscreenIcon READ fullscreenIcon NOTIFY fullscreenChanged)
    Q_PROPERTY(QString fullscreenTooltip READ fullscreenTooltip NOTIFY fullscreenChanged)

    Q_PROPERTY(ShowcaseTableModel *goldTable READ goldTable CONSTANT)
    Q_PROPERTY(ShowcaseTableModel *newGoldTable READ newGoldTable CONSTANT)
    Q_PROPERTY(ShowcaseTableModel *fxTable READ fxTable CONSTANT)
    Q_PROPERTY(VitrinQrBarModel *qrBar READ qrBar CONSTANT)
    Q_PROPERTY(VitrinNewsBandModel *newsBand READ newsBand CONSTANT)
public:
    enum class State { Loading, Error, Data };
    Q_ENUM(State)

    static constexpr int clockPeriodMs = 1000;
    static constexpr int newsPeriodMs = 900 * 1000;
    // A late feed younger than this shows no banner.
    static constexpr qint64 bannerAgeSeconds = 15;

    struct Section {
        QString title;
        QList<ShowcaseTableModel::Row> rows;
        bool fourDecimals = false;
    };
    // The three blocks of the board: "ALTIN", "YENİ ALTINLAR", "DÖVİZ KURLARI".
    static const QList<Section> &sections();
    // The visible prices of a snapshot by symbol; a later duplicate replaces an earlier one.
    static QHash<QString, RivoPrice> buildPriceMap(const QList<RivoPrice> &prices);
    // Whether the connection banner stands above the board.
    static bool showsBanner(const PricesResponse &snapshot);
    // The date line: "5 Ocak 2026, Pazartesi" (Istanbul calendar day).
    static QString dateTextFor(const Instant &instant);

    // What a key press does (key-down only; the view never passes key releases). Only a first
    // press acts; the auto-repeats of a held Esc or F11 are consumed.
    enum class KeyAction { None, Consume, EnterFullscreen, LeaveFullscreen };
    static KeyAction keyAction(int key, bool isAutoRepeat, bool fullscreen);

    // The platform parts the showcases use unless one is given (tests give their own).
    static void setDefaultPlatform(TvFullscreen *fullscreen, KeepAwake *keepAwake);

    explicit VitrinScreenModel(QObject *parent = nullptr);
    ~VitrinScreenModel() override;

    void classBegin() override {}
    void componentComplete() override { start(); }
    // Set-up: keep-awake on, the clock and news timers, full screen after the first frame.
    void start();
    // Called once the window has shown its first frame (connected by start()).
    void afterFirstFrame();

    ProviderScope *scope() const { return m_scope; }
    void setScope(ProviderScope *scope);
    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    QSizeF viewSize() const { return m_viewSize; }
    qreal spinnerSize() const { return qMax(qreal(48), m_viewSize.height() * 0.07); }
    qreal noticeSize() const { return qMax(qreal(18), m_viewSize.height() * 0.028); }
    void setViewSize(QSizeF size);

    State state() const;
    QString errorText() const;
    bool showBanner() const;
    bool connectionLost() const;
    QString loadingNotice() const;
    QString storeName() const;
    QString clockText() const;
    QString dateText() const;
    bool showGramHero() const { return m_hero.has_value(); }
    QString heroBuyText() const;
    QString heroSellText() const;
    QColor heroSellColor() const;
    QString heroArrow() const;
    bool fullscreen() const { return m_fullscreen; }
    QString fullscreenIcon() const;
    QString fullscreenTooltip() const;
    ShowcaseTableModel *goldTable() const { return m_tables.at(0); }
    ShowcaseTableModel *newGoldTable() const { return m_tables.at(1); }
    ShowcaseTableModel *fxTable() const { return m_tables.at(2); }
    VitrinQrBarModel *qrBar() const { return m_qrBar; }
    VitrinNewsBandModel *newsBand() const { return m_newsBand; }
    ConnectionBannerState *banner() const { return m_banner; }
    ConnectionBannerState *errorBanner() const { return m_errorBanner; }

    // Returns whether the key press was handled.
    Q_INVOKABLE bool handleKeyPress(int key, bool isAutoRepeat);
    Q_INVOKABLE void toggleFullscreen();
    // The close button and the failure view's "Geri".
    Q_INVOKABLE void exit();

    // The news timer's tick: fetch the headlines again.
    void refreshNews();

    QCoro::Task<> setFullscreen(bool value);
    QCoro::Task<> exitVitrin();

signals:
    void scopeChanged();
    void windowChanged();
    void viewSizeChanged();
    void snapshotChanged();
    void loadingNoticeChanged();
    void profileChanged();
    void clockChanged();
    void fullscreenChanged();
    // The view should give the showcase keyboard focus.
    void focusRequested();

private:
    void rebuild();
    void updateProfile();
    void tickClock();
    void waitForFirstFrame();
    void registerBack();

    QPointer<ProviderScope> m_scope;
    QPointer<QQuickWindow> m_window;
    QSizeF m_viewSize;
    TvFullscreen *m_tvFullscreen;
    KeepAwake *m_keepAwake;
    bool m_started = false;
    bool m_keepingAwake = false;
    bool m_waitingForFrame = false;
    bool m_fullscreen = false;
    bool m_leaving = false;
    Instant m_now;
    QTimer m_clock;
    QTimer m_news;
    QList<ShowcaseTableModel *> m_tables;
    VitrinQrBarModel *m_qrBar = nullptr;
    VitrinNewsBandModel *m_newsBand = nullptr;
    ConnectionBannerState *m_banner = nullptr;
    ConnectionBannerState *m_errorBanner = nullptr;
    std::optional<RivoPrice> m_hero;
};
