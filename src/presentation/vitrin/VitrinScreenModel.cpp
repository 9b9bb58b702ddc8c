#include "presentation/vitrin/VitrinScreenModel.h"

#include "core/utils/AppTimezone.h"
#include "core/utils/PriceFormatter.h"
#include "core/utils/SystemKeepAwake.h"
#include "core/utils/TvFullscreen.h"
#include "presentation/home/MobilePriceRow.h"
#include "presentation/providers/FailureMessage.h"
#include "presentation/providers/ProviderScope.h"
#include "presentation/theme/AppTheme.h"

#include <QLocale>
#include <QQuickWindow>

namespace
{
TvFullscreen *g_defaultFullscreen = nullptr;
KeepAwake *g_defaultKeepAwake = nullptr;

const QString kHome = QStringLiteral("/");
const QString kVitrin = QStringLiteral("/vitrin");

ShowcaseTableModel::Row row(const char *symbol, const char *label)
{
    return {QString::fromUtf8(symbol), QString::fromUtf8(label)};
}
} // namespace

const QList<VitrinScreenModel::Section> &VitrinScreenModel::sections()
{
    static const QList<Section> list = {
        {QStringLiteral("ALTIN"),
         {row("HAS", "Has Altın"), row("AYAR22", "22 Ayar Bilezik"), row("GRAM", "Gram Altın"),
          row("CEYREK_ESKI", "Çeyrek (Eski)"), row("YARIM_ESKI", "Yarım (Eski)"),
          row("TAM_ESKI", "Tam (Eski)"), row("ATA_ESKI", "Cumhuriyet (Eski)"),
          row("GREMSE_ESKI", "Gremse (Eski)"), row("KULCEALTIN", "Külçe Altın"),
          row("AYAR14", "14 Ayar")},
         false},
        {QStringLiteral("YENİ ALTINLAR"),
         {row("CEYREK_YENI", "Çeyrek (Yeni)"), row("YARIM_YENI", "Yarım (Yeni)"),
          row("TAM_YENI", "Tam (Yeni)"), row("ATA_YENI", "Cumhuriyet"),
          row("GREMSE_YENI", "Gremse")},
         false},
        {QStringLiteral("DÖVİZ KURLARI"),
         {row("USDTRY", "USD / TL"), row("EURTRY", "EUR / TL"), row("EURUSD", "EUR / USD"),
          row("GBPTRY", "GBP / TL"), row("CHFTRY", "CHF / TL")},
         true},
    };
    return list;
}

QHash<QString, RivoPrice> VitrinScreenModel::buildPriceMap(const QList<RivoPrice> &prices)
{
    QHash<QString, RivoPrice> map;
    for (const RivoPrice &price : prices) {
        if (price.isVisible)
            map.insert(price.symbol, price);
    }
    return map;
}

bool VitrinScreenModel::showsBanner(const PricesResponse &snapshot)
{
    if (snapshot.repeatsLastGood)
        return true; // the server is gone: the board says so whatever the feed's last age was
    return snapshot.isStale &&
           (!snapshot.refreshAgeSeconds || *snapshot.refreshAgeSeconds >= bannerAgeSeconds);
}

QString VitrinScreenModel::dateTextFor(const Instant &instant)
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toString(AppTimezone::toIstanbul(instant).date(),
                            QStringLiteral("d MMMM yyyy, dddd"));
}

VitrinScreenModel::KeyAction VitrinScreenModel::keyAction(int key, bool isAutoRepeat,
                                                          bool fullscreen)
{
    // A held Esc or F11 acts once, on its first press; its repeats stop here, so that they
    // never reach the application's back keys and leave the page without its exit steps.
    if (isAutoRepeat)
        return key == Qt::Key_Escape || key == Qt::Key_F11 ? KeyAction::Consume : KeyAction::None;
    if (key == Qt::Key_Escape)
        return fullscreen ? KeyAction::LeaveFullscreen : KeyAction::Consume;
    if (key == Qt::Key_F11)
        return fullscreen ? KeyAction::LeaveFullscreen : KeyAction::EnterFullscreen;
    return KeyAction::None;
}

void VitrinScreenModel::setDefaultPlatform(TvFullscreen *fullscreen, KeepAwake *keepAwake)
{
    g_defaultFullscreen = fullscreen;
    g_defaultKeepAwake = keepAwake;
}

VitrinScreenModel::VitrinScreenModel(QObject *parent)
    : QObject(parent),
      m_tvFullscreen(g_defaultFullscreen ? g_defaultFullscreen : &TvFullscreen::instance()),
      m_keepAwake(g_defaultKeepAwake ? g_defaultKeepAwake : &SystemKeepAwake::instance()),
      m_now(AppTimezone::now()), m_qrBar(new VitrinQrBarModel(this)),
      m_newsBand(new VitrinNewsBandModel(this)), m_banner(new ConnectionBannerState(this)),
      m_errorBanner(new ConnectionBannerState(this))
{
    // The board shows its banner only when the banner rule says so; it then tells stale prices,
    // or a lost connection in red.
    m_errorBanner->setFreshness(Freshness{true, true, std::nullopt, std::nullopt});
    connect(this, &VitrinScreenModel::snapshotChanged, this, [this] {
        m_banner->setFreshness(Freshness{true, connectionLost(), std::nullopt, std::nullopt});
    });
    for (const Section &section : sections())
        m_tables.append(
            new ShowcaseTableModel(section.title, section.rows, section.fourDecimals, this));
    m_clock.setTimerType(Qt::PreciseTimer);
    m_clock.setSingleShot(true);
    connect(&m_clock, &QTimer::timeout, this, &VitrinScreenModel::tickClock);
    m_news.setInterval(newsPeriodMs);
    connect(&m_news, &QTimer::timeout, this, &VitrinScreenModel::refreshNews);
}

VitrinScreenModel::~VitrinScreenModel()
{
    m_clock.stop();
    m_news.stop();
    if (m_keepingAwake)
        m_keepAwake->disable();
    if (m_fullscreen)
        m_tvFullscreen->exitSilently();
}

void VitrinScreenModel::start()
{
    if (m_started)
        return;
    m_started = true;
    m_keepAwake->enable();
    m_keepingAwake = true;
    registerBack();
    tickClock();
    m_news.start();
    waitForFirstFrame();
}

void VitrinScreenModel::registerBack()
{
    // The desktop's back keys leave the showcase the way its close button does.
    if (m_started && m_scope)
        m_scope->routerProvider()->setBackHandler(kVitrin, this, [this] { exit(); });
}

void VitrinScreenModel::waitForFirstFrame()
{
    // The page reaches its window after it was created; whichever comes last hooks the frame.
    if (!m_started || !m_window || m_waitingForFrame)
        return;
    m_waitingForFrame = true;
    connect(m_window, &QQuickWindow::frameSwapped, this, &VitrinScreenModel::afterFirstFrame,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void VitrinScreenModel::afterFirstFrame()
{
    setFullscreen(true);
    emit focusRequested();
}

void VitrinScreenModel::setScope(ProviderScope *scope)
{
    if (scope == m_scope)
        return;
    if (m_scope) {
        disconnect(m_scope->pricesStreamProvider(), nullptr, this, nullptr);
        disconnect(m_scope->storeProfileProvider(), nullptr, this, nullptr);
    }
    m_scope = scope;
    if (m_scope) {
        connect(m_scope->pricesStreamProvider(), &AsyncValueBase::changed, this,
                &VitrinScreenModel::rebuild);
        connect(m_scope->pricesStreamProvider(), &PricesStreamValue::loadingNoticeChanged, this,
                &VitrinScreenModel::loadingNoticeChanged);
        connect(m_scope->storeProfileProvider(), &AsyncValueBase::changed, this,
                &VitrinScreenModel::updateProfile);
        m_qrBar->setApiBase(m_scope->config().apiBase);
        registerBack();
    }
    m_newsBand->setNews(m_scope ? m_scope->newsProvider() : nullptr);
    emit scopeChanged();
    rebuild();
    updateProfile();
}

void VitrinScreenModel::setWindow(QQuickWindow *window)
{
    if (window == m_window)
        return;
    m_window = window;
    emit windowChanged();
    waitForFirstFrame();
}

void VitrinScreenModel::setViewSize(QSizeF size)
{
    if (size == m_viewSize)
        return;
    m_viewSize = size;
    m_qrBar->setScreenSize(size);
    emit viewSizeChanged();
}

void VitrinScreenModel::rebuild()
{
    const std::optional<PricesResponse> *snapshot =
        m_scope ? &m_scope->pricesStreamProvider()->value() : nullptr;
    const QHash<QString, RivoPrice> map =
        snapshot && *snapshot ? buildPriceMap((*snapshot)->prices) : QHash<QString, RivoPrice>();
    for (ShowcaseTableModel *table : std::as_const(m_tables))
        table->apply(map);
    const auto gram = map.constFind(QStringLiteral("GRAM"));
    m_hero = gram == map.constEnd() ? std::nullopt : std::optional<RivoPrice>(*gram);
    emit snapshotChanged();
    emit loadingNoticeChanged();
}

void VitrinScreenModel::updateProfile()
{
    if (m_scope)
        m_qrBar->setProfile(m_scope->storeProfileProvider()->profile());
    emit profileChanged();
}

void VitrinScreenModel::tickClock()
{
    m_now = AppTimezone::now();
    emit clockChanged();
    // The next tick lands just after the next whole second, so the clock never lags.
    const qint64 ms = AppTimezone::toIstanbul(m_now).millisecond;
    m_clock.start(int(clockPeriodMs - ms) + 5);
}

void VitrinScreenModel::refreshNews()
{
    // The band keeps the current headlines until the new list arrives.
    if (m_scope)
        m_scope->newsProvider()->invalidate();
}

VitrinScreenModel::State VitrinScreenModel::state() const
{
    if (!m_scope)
        return State::Loading;
    const PricesStreamValue *prices = m_scope->pricesStreamProvider();
    if (prices->hasError())
        return State::Error;
    return prices->value() ? State::Data : State::Loading;
}

QString VitrinScreenModel::loadingNotice() const
{
    return state() == State::Loading && m_scope ? m_scope->pricesStreamProvider()->loadingNotice()
                                                : QString();
}

QString VitrinScreenModel::errorText() const
{
    return m_scope ? m_scope->pricesStreamProvider()->errorMessage() : QString();
}

bool VitrinScreenModel::showBanner() const
{
    return m_scope && m_scope->pricesStreamProvider()->value() &&
           showsBanner(*m_scope->pricesStreamProvider()->value());
}

bool VitrinScreenModel::connectionLost() const
{
    return m_scope && m_scope->pricesStreamProvider()->value() &&
           m_scope->pricesStreamProvider()->value()->repeatsLastGood;
}

QString VitrinScreenModel::storeName() const
{
    return (m_scope ? m_scope->storeProfileProvider()->profile() : StoreProfile::defaults())
        .signName();
}

QString VitrinScreenModel::clockText() const
{
    return AppTimezone::formatClock(m_now);
}

QString VitrinScreenModel::dateText() const
{
    return dateTextFor(m_now);
}

QString VitrinScreenModel::heroBuyText() const
{
    return m_hero ? PriceFormatter::format(m_hero->buy) : QString();
}

QString VitrinScreenModel::heroSellText() const
{
    return m_hero ? PriceFormatter::format(m_hero->sell) : QString();
}

QColor VitrinScreenModel::heroSellColor() const
{
    return MobilePriceRow::directionColor(m_hero ? m_hero->direction : PriceDirection::flat,
                                          QColor::fromRgba(AppTheme::lightGoldRgb));
}

QString VitrinScreenModel::heroArrow() const
{
    return m_hero ? MobilePriceRow::glyph(m_hero->direction) : QString();
}

QString VitrinScreenModel::fullscreenIcon() const
{
    return m_fullscreen ? QStringLiteral("fullscreen_exit") : QStringLiteral("fullscreen");
}

QString VitrinScreenModel::fullscreenTooltip() const
{
    return m_fullscreen ? QStringLiteral("Tam ekrandan çık (Esc)")
                        : QStringLiteral("Tam ekran (F11)");
}

bool VitrinScreenModel::handleKeyPress(int key, bool isAutoRepeat)
{
    switch (keyAction(key, isAutoRepeat, m_fullscreen)) {
    case KeyAction::None:
        return false;
    case KeyAction::Consume:
        return true;
    case KeyAction::EnterFullscreen:
        setFullscreen(true);
        return true;
    case KeyAction::LeaveFullscreen:
        setFullscreen(false);
        return true;
    }
    return false;
}

void VitrinScreenModel::toggleFullscreen()
{
    setFullscreen(!m_fullscreen);
}

void VitrinScreenModel::exit()
{
    exitVitrin();
}

QCoro::Task<> VitrinScreenModel::setFullscreen(bool value)
{
    if (value == m_fullscreen)
        co_return;
    const QPointer<VitrinScreenModel> self(this);
    TvFullscreen *control = m_tvFullscreen;
    if (value)
        co_await control->enter();
    else
        co_await control->exit();
    if (!self)
        co_return;
    m_fullscreen = value;
    emit fullscreenChanged();
    emit focusRequested();
}

QCoro::Task<> VitrinScreenModel::exitVitrin()
{
    // A second request (the close button and a back key together) leaves only once.
    if (!m_scope || m_leaving)
        co_return;
    m_leaving = true;
    const QPointer<VitrinScreenModel> self(this);
    const QPointer<Router> router(m_scope->routerProvider());
    AppSettingsNotifier *settings = m_scope->appSettingsProvider();
    if (settings->tvModeEnabled()) {
        QString failure;
        try {
            co_await settings->setTvMode(false);
        } catch (...) {
            failure = failureMessage(std::current_exception());
        }
        if (!self)
            co_return;
        // A failed switch still leaves: the shop asked to leave the showcase.
        co_await setFullscreen(false);
        if (!self || !router)
            co_return;
        router->go(kHome);
        if (!failure.isEmpty())
            router->notify(failure);
        co_return;
    }
    co_await setFullscreen(false);
    if (!self || !router)
        co_return;
    if (router->stack().size() > 1)
        router->pop();
    else
        router->go(kHome);
}
