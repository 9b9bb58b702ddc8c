/*
 * Feeds the showcase: it creates the models of the screen's parts and passes on to them what the
 * setters receive. A price change goes through rebuild(), which turns the snapshot into one map by
 * symbol for the tables and the headline and then updates the snapshot state; a profile change
 * goes through updateProfile() to the QR bar. The setters ignore an unchanged value, and start()
 * sets the session, the clock and the news band going once.
 */
#include "presentation/vitrin/VitrinScreenModel.h"

namespace
{
ShowcaseTableModel::Row row(const char *symbol, const char *label)
{
    // The labels hold Turkish letters as UTF-8, so a Latin-1 conversion would garble them.
    return {QString::fromUtf8(symbol), QString::fromUtf8(label)};
}
} // namespace

const QList<VitrinScreenModel::Section> &VitrinScreenModel::sections()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The closing flag of a section reaches its table as fourDecimals; only the currency
    // section sets it.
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
    // When a symbol occurs twice, the later visible entry replaces the earlier one; a hidden entry
    // is skipped and does not remove a visible one already stored.
    QHash<QString, RivoPrice> map;
    for (const RivoPrice &price : prices) {
        if (price.isVisible)
            map.insert(price.symbol, price);
    }
    return map;
}

std::optional<RivoPrice> VitrinScreenModel::gramFromPriceMap(const QHash<QString, RivoPrice> &map)
{
    const auto gram = map.constFind(QStringLiteral("GRAM"));
    return gram == map.constEnd() ? std::nullopt : std::optional<RivoPrice>(*gram);
}

VitrinScreenModel::VitrinScreenModel(QObject *parent)
    : QObject(parent), m_snapshot(new SnapshotState(this)), m_session(new ShowcaseSession(this)),
      m_clock(new IstanbulClock(this)), m_headline(new GramHeadline(this)),
      m_qrBar(new VitrinQrBarModel(this)), m_newsBand(new VitrinNewsBandModel(this))
{
    for (const Section &section : sections())
        m_tables.append(
            new ShowcaseTableModel(section.title, section.rows, section.fourDecimals, this));
}

void VitrinScreenModel::start()
{
    if (m_started)
        return;
    m_started = true;
    m_session->start();
    m_clock->start();
    m_newsBand->start();
}

void VitrinScreenModel::setPrices(PriceStream *prices)
{
    if (prices == m_prices)
        return;
    // Without this the old stream would go on triggering rebuild() after it was replaced.
    if (m_prices)
        disconnect(m_prices, nullptr, this, nullptr);
    m_prices = prices;
    if (m_prices)
        connect(m_prices, &AsyncValueBase::changed, this, &VitrinScreenModel::rebuild);
    // Handed over before rebuild(), whose last step is to update the snapshot state.
    m_snapshot->setPrices(prices);
    emit inputsChanged();
    rebuild();
}

void VitrinScreenModel::setProfile(StoreProfileState *profile)
{
    if (profile == m_profile)
        return;
    if (m_profile)
        disconnect(m_profile, nullptr, this, nullptr);
    m_profile = profile;
    if (m_profile)
        connect(m_profile, &AsyncValueBase::changed, this, &VitrinScreenModel::updateProfile);
    emit inputsChanged();
    updateProfile();
}

void VitrinScreenModel::setNews(NewsFeed *news)
{
    if (news == m_news)
        return;
    m_news = news;
    m_newsBand->setNews(news);
    emit inputsChanged();
}

void VitrinScreenModel::setRouter(Router *router)
{
    if (router == m_router)
        return;
    m_router = router;
    // The session takes both services in one call, so the settings go along as they are at this
    // point; setSettings() does the same with the router.
    m_session->setServices(m_router, m_settings);
    emit inputsChanged();
}

void VitrinScreenModel::setSettings(AppSettingsState *settings)
{
    if (settings == m_settings)
        return;
    m_settings = settings;
    m_session->setServices(m_router, m_settings);
    emit inputsChanged();
}

void VitrinScreenModel::setPlatform(PlatformServices *platform)
{
    if (platform == m_platform)
        return;
    m_platform = platform;
    // Without a platform the session gets two nulls, so it is not left with the services of the
    // previous one.
    m_session->setPlatform(platform ? &platform->fullscreen() : nullptr,
                           platform ? &platform->keepAwake() : nullptr);
    emit inputsChanged();
}

void VitrinScreenModel::setApiBase(const QString &apiBase)
{
    if (apiBase == m_apiBase)
        return;
    m_apiBase = apiBase;
    m_qrBar->setApiBase(apiBase);
    emit inputsChanged();
}

void VitrinScreenModel::setWindow(QQuickWindow *window)
{
    if (window == m_session->window())
        return;
    m_session->setWindow(window);
    emit windowChanged();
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
    const std::optional<PricesResponse> *snapshot = m_prices ? &m_prices->value() : nullptr;
    // A missing stream and a stream without a value both give an empty map, so the headline loses
    // its price instead of keeping an old one.
    const QHash<QString, RivoPrice> map =
        snapshot && *snapshot ? buildPriceMap((*snapshot)->prices) : QHash<QString, RivoPrice>();
    for (ShowcaseTableModel *table : std::as_const(m_tables))
        table->apply(map);
    m_headline->apply(gramFromPriceMap(map));
    m_snapshot->update();
}

void VitrinScreenModel::updateProfile()
{
    if (m_profile)
        m_qrBar->setProfile(m_profile->profile());
    // Also emitted when the profile was taken away, since storeName() then falls back to the
    // defaults.
    emit profileChanged();
}

QString VitrinScreenModel::storeName() const
{
    return (m_profile ? m_profile->profile() : StoreProfile::defaults()).signName();
}
