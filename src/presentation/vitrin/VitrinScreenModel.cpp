#include "presentation/vitrin/VitrinScreenModel.h"

#include "presentation/providers/ProviderScope.h"

namespace
{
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
        connect(m_scope->storeProfileProvider(), &AsyncValueBase::changed, this,
                &VitrinScreenModel::updateProfile);
        m_qrBar->setApiBase(m_scope->config().apiBase);
        m_session->setServices(m_scope->routerProvider(), m_scope->appSettingsProvider());
    }
    m_snapshot->setPrices(m_scope ? m_scope->pricesStreamProvider() : nullptr);
    m_newsBand->setNews(m_scope ? m_scope->newsProvider() : nullptr);
    emit scopeChanged();
    rebuild();
    updateProfile();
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
    const std::optional<PricesResponse> *snapshot =
        m_scope ? &m_scope->pricesStreamProvider()->value() : nullptr;
    const QHash<QString, RivoPrice> map =
        snapshot && *snapshot ? buildPriceMap((*snapshot)->prices) : QHash<QString, RivoPrice>();
    for (ShowcaseTableModel *table : std::as_const(m_tables))
        table->apply(map);
    m_headline->apply(map);
    m_snapshot->update();
}

void VitrinScreenModel::updateProfile()
{
    if (m_scope)
        m_qrBar->setProfile(m_scope->storeProfileProvider()->profile());
    emit profileChanged();
}

QString VitrinScreenModel::storeName() const
{
    return (m_scope ? m_scope->storeProfileProvider()->profile() : StoreProfile::defaults())
        .signName();
}
