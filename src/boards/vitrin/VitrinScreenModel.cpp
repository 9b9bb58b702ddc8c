/*
 * Feeds the showcase's parts from one ScreenParts object. setParts() rewires the stream and
 * profile signals, hands the services to the sub-models, then pulls the current state once; after
 * that rebuild() runs on price changes and updateProfile() on profile changes. A rebuild stores
 * the price map and restarts the walk over the tables at m_nextTable, which applyNextBlock()
 * carries on. The opening hours drive setResting(), which passes the state to the session and the
 * stream.
 */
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
    // Built once, on the first call. The order matters: the constructor makes the tables in it,
    // and goldTable(), newGoldTable() and fxTable() pick them by index 0, 1 and 2.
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
        // Hidden prices are skipped before the insert, so a hidden duplicate does not replace a
        // visible one.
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
    // Connected before start(), so a change of the hours made there already reaches the session
    // and the stream.
    connect(m_hours, &VitrinHours::restingChanged, this, &VitrinScreenModel::setResting);
}

// m_hours is a child, deleted later by QObject's destructor, so it can still be asked here.
VitrinScreenModel::~VitrinScreenModel()
{
    // Other boards poll at their own pace again.
    if (m_hours->resting())
        if (PriceStream *stream = prices())
            stream->setResting(false);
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

void VitrinScreenModel::setParts(ScreenParts *parts)
{
    if (parts == m_parts)
        return;
    // prices() and profile() read m_parts, so the old objects must be disconnected before it is
    // replaced.
    if (PriceStream *before = prices())
        disconnect(before, nullptr, this, nullptr);
    if (StoreProfileState *before = profile())
        disconnect(before, nullptr, this, nullptr);
    m_parts = parts;
    PriceStream *stream = prices();
    if (stream)
        connect(stream, &AsyncValueBase::changed, this, &VitrinScreenModel::rebuild);
    if (StoreProfileState *now = profile())
        connect(now, &AsyncValueBase::changed, this, &VitrinScreenModel::updateProfile);
    AppSettingsState *settings = parts ? parts->settings() : nullptr;
    PlatformServices *platform = parts ? parts->platform() : nullptr;
    // Must come before rebuild(), which calls update() on this state and has to find the new
    // stream in it.
    m_snapshot->setPrices(stream);
    m_newsBand->setNews(parts ? parts->news() : nullptr);
    m_session->setServices(parts ? parts->router() : nullptr, settings);
    m_session->setPlatform(platform ? &platform->fullscreen() : nullptr,
                           platform ? &platform->keepAwake() : nullptr);
    m_session->setDisplayPower(platform ? &platform->display() : nullptr);
    m_hours->setSettings(settings);
    m_qrBar->setApiBase(parts ? parts->apiBase() : QString());
    emit partsChanged();
    rebuild();
    updateProfile();
}

bool VitrinScreenModel::handleKeyPress(int key, bool isAutoRepeat)
{
    // A key the hours take does not reach the session.
    return m_hours->handleKeyPress(key, isAutoRepeat) ||
           m_session->handleKeyPress(key, isAutoRepeat);
}

void VitrinScreenModel::setResting(bool resting)
{
    m_session->setResting(resting);
    if (PriceStream *stream = prices())
        stream->setResting(resting);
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
    const PriceStream *stream = prices();
    const std::optional<PricesResponse> *snapshot = stream ? &stream->value() : nullptr;
    const QHash<QString, RivoPrice> map =
        snapshot && *snapshot ? buildPriceMap((*snapshot)->prices) : QHash<QString, RivoPrice>();
    m_headline->apply(gramFromPriceMap(map));
    m_snapshot->update();
    // Taken before the index is reset, so that only a real change of blocksPending is signalled. A
    // snapshot that arrives in the middle of a walk replaces the waiting prices and starts again
    // at the first table, so no table is left with older ones.
    const bool waited = blocksPending();
    m_pendingPrices = map;
    m_nextTable = 0;
    applyBlocks();
    if (waited != blocksPending())
        emit blocksPendingChanged();
}

bool VitrinScreenModel::applyNextBlock()
{
    const bool waited = blocksPending();
    applyBlocks();
    if (waited != blocksPending())
        emit blocksPendingChanged();
    return blocksPending();
}

void VitrinScreenModel::applyBlocks()
{
    while (m_nextTable < m_tables.size()) {
        // The index moves on whether or not the table changes, so a walk visits a table once. If
        // tables 0 and 2 change but 1 does not, rebuild() stops with the index at 1, and the next
        // step passes 1, applies 2 and ends at 3 with nothing pending.
        if (m_tables.at(m_nextTable++)->apply(m_pendingPrices))
            return;
    }
}

void VitrinScreenModel::updateProfile()
{
    // Without a profile the bar keeps its last one, while storeName() falls back to the defaults.
    if (const StoreProfileState *source = profile())
        m_qrBar->setProfile(source->profile());
    emit profileChanged();
}

QString VitrinScreenModel::storeName() const
{
    const StoreProfileState *source = profile();
    return (source ? source->profile() : StoreProfile::defaults()).signName();
}
