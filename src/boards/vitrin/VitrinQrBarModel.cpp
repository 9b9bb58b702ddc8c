/*
 * Derives the bar's geometry and the contents of its four boxes. The sizes form a chain of static
 * functions, from screen to bar to box to code, badge and type, computed on each read, so that
 * only the screen size is stored. The contents are rebuilt by entriesFor() when the profile or the
 * server base is set, and entriesChanged is emitted only when a box differs.
 */
#include "boards/vitrin/VitrinQrBarModel.h"

#include "model/StoreInfo.h"

#include <QUrl>
#include <QVariantMap>

qreal VitrinQrBarModel::barHeightFor(qreal screenHeight)
{
    // A height of 720 gives 122.4, raised to 132; 900 gives 153; 1080 gives 183.6, cut to 180.
    return qBound<qreal>(132, screenHeight * 0.17, 180);
}

qreal VitrinQrBarModel::boxWidthFor(qreal barWidth)
{
    // Three gaps, and a margin on both sides of four boxes: 1920 leaves 1920 - 28 - 30 - 48 =
    // 1814, or 453.5 a box. A width too small for these, such as that of a screen size not yet
    // set, gives 0.
    return qMax<qreal>(0, (barWidth - 2 * insetH - 3 * boxGap - 8 * boxMargin) / 4);
}

qreal VitrinQrBarModel::boxHeightFor(qreal barHeight)
{
    return barHeight - 2 * insetV;
}

qreal VitrinQrBarModel::captionSizeFor(qreal barHeight)
{
    // For bars of 132 to 180 the product runs from 13.92 to 19.68, so the upper bound of 12
    // applies.
    return qBound<qreal>(9, 0.12 * boxHeightFor(barHeight), 12);
}

qreal VitrinQrBarModel::subtitleSizeFor(qreal captionSize)
{
    return qBound<qreal>(8, captionSize - 1, 11);
}

qreal VitrinQrBarModel::warningSizeFor(qreal captionSize)
{
    return qBound<qreal>(7, captionSize - 1.5, 10);
}

qreal VitrinQrBarModel::qrSideFor(qreal boxHeight)
{
    return qMax<qreal>(52, boxHeight - 14);
}

qreal VitrinQrBarModel::badgeHeightFor(qreal boxHeight)
{
    return qBound<qreal>(32, 0.48 * boxHeight, 58);
}

QString VitrinQrBarModel::formatIbanForDisplay(const QString &iban)
{
    QString compact;
    compact.reserve(iban.size());
    for (const QChar c : iban) {
        if (!c.isSpace())
            compact.append(c.toUpper());
    }
    QString grouped;
    grouped.reserve(compact.size() + compact.size() / 4);
    for (qsizetype i = 0; i < compact.size(); ++i) {
        // A blank goes before characters 4, 8, 12 and so on, counted from 0, so none leads or
        // trails.
        if (i > 0 && i % 4 == 0)
            grouped.append(QLatin1Char(' '));
        grouped.append(compact.at(i));
    }
    return grouped;
}

QString VitrinQrBarModel::downloadUrl(const QString &apiBase, const QString &platform)
{
    const QUrl base(apiBase);
    QUrl url;
    url.setScheme(base.scheme());
    url.setHost(base.host());
    // port() is -1 when the base names none, and setPort(-1) leaves it out. The base's path and
    // query are not carried over.
    url.setPort(base.port());
    url.setPath(QStringLiteral("/indir/") + platform);
    return url.toString(QUrl::FullyEncoded);
}

QList<VitrinQrBarModel::Entry> VitrinQrBarModel::entriesFor(const StoreProfile &profile,
                                                            const QString &apiBase)
{
    const QString instagram = profile.instagramUrl().trimmed();
    const QString name = profile.displayTaxpayerName().trimmed();
    // The first two boxes have no caption, which accessibleName() relies on to name them by their
    // badge. The IBAN's code carries it as the profile gives it; the subtitle holds the grouped
    // form.
    return {
        {QStringLiteral("app_store_badge.svg"),
         {},
         downloadUrl(apiBase, QStringLiteral("ios")),
         {},
         {}},
        {QStringLiteral("google_play_badge.svg"),
         {},
         downloadUrl(apiBase, QStringLiteral("android")),
         {},
         {}},
        {{},
         profile.displayVitrinInstagramCaption(),
         instagram.isEmpty() ? StoreInfo::instagramUrl() : instagram,
         {},
         {}},
        {{},
         name.isEmpty() ? QStringLiteral("IBAN") : name,
         profile.primaryIban(),
         formatIbanForDisplay(profile.primaryIban()),
         profile.displayIbanPaymentWarning()},
    };
}

// entriesFor() reads m_profile and m_apiBase, so both must stay declared before m_entries.
VitrinQrBarModel::VitrinQrBarModel(QObject *parent)
    : QObject(parent), m_entries(entriesFor(m_profile, m_apiBase))
{
}

void VitrinQrBarModel::setApiBase(const QString &apiBase)
{
    m_apiBase = apiBase;
    setProfile(m_profile);
}

void VitrinQrBarModel::setScreenSize(QSizeF size)
{
    if (size == m_screen)
        return;
    m_screen = size;
    emit sizesChanged();
}

void VitrinQrBarModel::setProfile(const StoreProfile &profile)
{
    m_profile = profile;
    QList<Entry> entries = entriesFor(profile, m_apiBase);
    const auto same = [](const Entry &a, const Entry &b) {
        // A field added to Entry must be compared here too, or a change in it alone would be
        // dropped.
        return a.badgeAsset == b.badgeAsset && a.caption == b.caption && a.data == b.data &&
               a.subtitle == b.subtitle && a.warning == b.warning;
    };
    if (std::equal(entries.begin(), entries.end(), m_entries.begin(), m_entries.end(), same))
        return;
    m_entries = std::move(entries);
    emit entriesChanged();
}

QString VitrinQrBarModel::accessibleName(const Entry &entry)
{
    QString subject = entry.caption.trimmed();
    if (subject.isEmpty())
        subject = entry.badgeAsset.startsWith(QLatin1String("app_store"))
                      ? QStringLiteral("App Store")
                      : QStringLiteral("Google Play");
    return subject + QStringLiteral(" karekodu");
}

QVariantList VitrinQrBarModel::entries() const
{
    QVariantList list;
    for (const Entry &e : m_entries) {
        list.append(QVariantMap{{QStringLiteral("badgeAsset"), e.badgeAsset},
                                {QStringLiteral("caption"), e.caption},
                                {QStringLiteral("data"), e.data},
                                {QStringLiteral("subtitle"), e.subtitle},
                                {QStringLiteral("warning"), e.warning},
                                {QStringLiteral("accessibleName"), accessibleName(e)}});
    }
    return list;
}
