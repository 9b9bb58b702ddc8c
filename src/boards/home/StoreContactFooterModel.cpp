/*
 * Derives the contact bar from the current store profile and carries out its actions. The static
 * functions build typed lists, which tiles() and ibanEntries() convert to variant maps on each
 * read, so profileChanged() is enough to make the view read them again. A tile's key comes back
 * through activate(), which either asks the view for a sheet or opens a link with the platform
 * taken from the screen parts.
 */
#include "boards/home/StoreContactFooterModel.h"

#include "platform/Clipboard.h"
#include "platform/LaunchUtils.h"
#include "state/context/ScreenParts.h"

// Offers a tile only where the profile has something to act on; the IBAN tile is the exception and
// is appended unconditionally, so the list is never empty. The keys must match the strings that
// activate() compares.
QList<StoreContactFooterModel::Tile> StoreContactFooterModel::tilesFor(const StoreProfile &p)
{
    QList<Tile> tiles;
    if (!p.address().trimmed().isEmpty())
        tiles.append({QStringLiteral("address"), QStringLiteral("Adres"),
                      QStringLiteral("location_on"), QStringLiteral("Adres ve yol tarifi")});
    if (!p.phoneDisplay().isEmpty())
        tiles.append({QStringLiteral("phone"), QStringLiteral("Ara"), QStringLiteral("call"),
                      p.phoneDisplay()});
    if (!p.whatsappUrl().isEmpty())
        tiles.append({QStringLiteral("whatsapp"), QStringLiteral("WA"), QString(),
                      QStringLiteral("WhatsApp")});
    if (!p.instagramUrl().isEmpty())
        tiles.append({QStringLiteral("instagram"), QStringLiteral("Insta"),
                      QStringLiteral("photo_camera"), p.instagramHandle()});
    if (!p.displayWebsiteUrl().isEmpty())
        tiles.append({QStringLiteral("web"), QStringLiteral("Web"), QStringLiteral("language"),
                      p.websiteDisplay()});
    tiles.append({QStringLiteral("iban"), QStringLiteral("IBAN"), QStringLiteral("account_balance"),
                  QStringLiteral("IBAN bilgileri")});
    return tiles;
}

// Two lines give "IBAN 1" and "IBAN 2", a single one plain "IBAN", and none leaves just the
// taxpayer entry. The copy label stays unnumbered, so the notice for either line reads "IBAN
// kopyalandı".
QList<StoreContactFooterModel::SheetEntry>
StoreContactFooterModel::ibanEntriesFor(const StoreProfile &profile)
{
    const QStringList lines = profile.displayIbanLines();
    QList<SheetEntry> entries;
    for (int i = 0; i < lines.size(); ++i) {
        const QString label =
            lines.size() == 1 ? QStringLiteral("IBAN") : QStringLiteral("IBAN %1").arg(i + 1);
        entries.append({label, lines.at(i), QStringLiteral("IBAN")});
    }
    entries.append({QStringLiteral("Mükellef adı"), profile.displayTaxpayerName().trimmed(),
                    QStringLiteral("Mükellef adı")});
    return entries;
}

QString StoreContactFooterModel::copiedText(const QString &label)
{
    return label + QStringLiteral(" kopyalandı");
}

StoreContactFooterModel::StoreContactFooterModel(QObject *parent) : QObject(parent) {}

void StoreContactFooterModel::setProfile(const StoreProfile &profile)
{
    // An equal profile sends no signal, which spares the view from rebuilding its tiles and
    // entries.
    if (profile == m_profile)
        return;
    m_profile = profile;
    emit profileChanged();
}

QVariantList StoreContactFooterModel::tiles() const
{
    QVariantList list;
    for (const Tile &tile : tilesFor(m_profile)) {
        list.append(QVariantMap{{QStringLiteral("key"), tile.key},
                                {QStringLiteral("label"), tile.label},
                                {QStringLiteral("icon"), tile.icon},
                                {QStringLiteral("tooltip"), tile.tooltip}});
    }
    return list;
}

QVariantList StoreContactFooterModel::ibanEntries() const
{
    QVariantList list;
    for (const SheetEntry &entry : ibanEntriesFor(m_profile)) {
        list.append(QVariantMap{{QStringLiteral("label"), entry.label},
                                {QStringLiteral("value"), entry.value},
                                {QStringLiteral("copyLabel"), entry.copyLabel}});
    }
    return list;
}

// A key that matches none of the tiles does nothing.
void StoreContactFooterModel::activate(const QString &key)
{
    if (key == QLatin1StringView("address")) {
        // Tests the same trimmed text as the tile's condition, so a blank address never asks for
        // an empty sheet.
        if (!addressText().isEmpty())
            emit addressSheetRequested();
    } else if (key == QLatin1StringView("phone")) {
        if (PlatformServices *services = platform())
            LaunchUtils::openPhone(services->urls(), m_profile.phoneTel());
    } else if (key == QLatin1StringView("whatsapp")) {
        open(m_profile.whatsappUrl());
    } else if (key == QLatin1StringView("instagram")) {
        open(m_profile.instagramUrl());
    } else if (key == QLatin1StringView("web")) {
        open(m_profile.displayWebsiteUrl());
    } else if (key == QLatin1StringView("iban")) {
        emit ibanSheetRequested();
    }
}

void StoreContactFooterModel::openDirections()
{
    open(m_profile.directionsUrl());
}

void StoreContactFooterModel::setParts(ScreenParts *parts)
{
    if (parts == m_parts)
        return;
    m_parts = parts;
    emit partsChanged();
}

// m_parts is a QPointer and turns null when the parts object is destroyed, so callers must check
// the result on each use instead of keeping it.
PlatformServices *StoreContactFooterModel::platform() const
{
    return m_parts ? m_parts->platform() : nullptr;
}

void StoreContactFooterModel::open(const QString &url)
{
    if (PlatformServices *services = platform())
        LaunchUtils::openExternalUrl(services->urls(), url);
}

// An empty value leaves the clipboard as it is and gives no notice. Otherwise the clipboard is
// written before copied() goes out with the notice and its duration of 2000 ms.
void StoreContactFooterModel::copyText(const QString &label, const QString &value)
{
    if (value.isEmpty())
        return;
    Clipboard::setText(value);
    emit copied(copiedText(label), snackMs);
}
