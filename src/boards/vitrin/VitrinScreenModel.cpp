#include "boards/vitrin/VitrinScreenModel.h"

namespace
{
VitrinTableModel::Row row(const char *symbol, const char *label)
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

std::optional<RivoPrice> VitrinScreenModel::gramFromPriceMap(const QHash<QString, RivoPrice> &map)
{
    const auto gram = map.constFind(QStringLiteral("GRAM"));
    return gram == map.constEnd() ? std::nullopt : std::optional<RivoPrice>(*gram);
}

VitrinScreenModel::VitrinScreenModel(QObject *parent)
    : QObject(parent), m_snapshot(new SnapshotState(this)), m_session(new VitrinSession(this)),
      m_clock(new IstanbulClock(this)), m_hours(new VitrinHours(this)),
      m_headline(new GramHeadline(this, GramHeadline::Glyph::Arrow)),
      m_qrBar(new VitrinQrBarModel(this)), m_newsBand(new VitrinNewsBandModel(this))
{
    for (const Section &section : sections())
        m_tables.append(
            new VitrinTableModel(section.title, section.rows, section.fourDecimals, this));
    connect(m_hours, &VitrinHours::restingChanged, this, &VitrinScreenModel::setResting);
}

VitrinScreenModel::~VitrinScreenModel()
{
    // Other boards poll at their own pace again.
    if (m_hours->resting())
        if (PriceStream *prices = parts().prices)
            prices->setResting(false);
}

void VitrinScreenModel::start()
{
    if (m_started)
        return;
    m_started = true;
    // The hours first: a board started at night starts resting.
    m_hours->start();
    m_session->start();
    m_clock->start();
    m_newsBand->start();
}

VitrinScreenContext::Parts VitrinScreenModel::parts() const
{
    return m_context ? m_context->parts() : VitrinScreenContext::Parts();
}

void VitrinScreenModel::setContext(VitrinScreenContext *context)
{
    if (context == m_context)
        return;
    const VitrinScreenContext::Parts before = parts();
    if (before.prices)
        disconnect(before.prices, nullptr, this, nullptr);
    if (before.profile)
        disconnect(before.profile, nullptr, this, nullptr);
    m_context = context;
    const VitrinScreenContext::Parts now = parts();
    if (now.prices)
        connect(now.prices, &AsyncValueBase::changed, this, &VitrinScreenModel::rebuild);
    if (now.profile)
        connect(now.profile, &AsyncValueBase::changed, this, &VitrinScreenModel::updateProfile);
    m_snapshot->setPrices(now.prices);
    m_newsBand->setNews(now.news);
    m_session->setServices(now.router, now.settings);
    m_session->setPlatform(now.platform ? &now.platform->fullscreen() : nullptr,
                           now.platform ? &now.platform->keepAwake() : nullptr);
    m_session->setDisplayPower(now.platform ? &now.platform->display() : nullptr);
    m_hours->setSettings(now.settings);
    m_qrBar->setApiBase(now.apiBase);
    emit contextChanged();
    rebuild();
    updateProfile();
}

bool VitrinScreenModel::handleKeyPress(int key, bool isAutoRepeat)
{
    return m_hours->handleKeyPress(key, isAutoRepeat) ||
           m_session->handleKeyPress(key, isAutoRepeat);
}

void VitrinScreenModel::setResting(bool resting)
{
    m_session->setResting(resting);
    if (PriceStream *prices = parts().prices)
        prices->setResting(resting);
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
    const PriceStream *prices = parts().prices;
    const std::optional<PricesResponse> *snapshot = prices ? &prices->value() : nullptr;
    const QHash<QString, RivoPrice> map =
        snapshot && *snapshot ? buildPriceMap((*snapshot)->prices) : QHash<QString, RivoPrice>();
    m_headline->apply(gramFromPriceMap(map));
    m_snapshot->update();
    m_pendingPrices = map;
    m_nextTable = 0;
    applyNextTables();
}

void VitrinScreenModel::applyNextTables()
{
    QQuickWindow *shown = window() && window()->isExposed() ? window() : nullptr;
    while (m_nextTable < m_tables.size()) {
        const bool changed = m_tables.at(m_nextTable++)->apply(m_pendingPrices);
        if (changed && shown && m_nextTable < m_tables.size()) {
            connect(shown, &QQuickWindow::frameSwapped, this, &VitrinScreenModel::applyNextTables,
                    Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
            return;
        }
    }
}

void VitrinScreenModel::updateProfile()
{
    if (const StoreProfileState *profile = parts().profile)
        m_qrBar->setProfile(profile->profile());
    emit profileChanged();
}

QString VitrinScreenModel::storeName() const
{
    const StoreProfileState *profile = parts().profile;
    return (profile ? profile->profile() : StoreProfile::defaults()).signName();
}
