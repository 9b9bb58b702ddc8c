#pragma once

#include "model/StoreProfile.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The showcase's bottom bar: four boxes, each a QR code with a badge or texts beside it (the
// iPhone and Android download pages, the store's Instagram page, the store's IBAN with its
// payment warning), and every size of the bar, the boxes and their type, from the screen size.
class VitrinQrBarModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the showcase")
    Q_PROPERTY(qreal barHeight READ barHeight NOTIFY sizesChanged)
    Q_PROPERTY(qreal boxWidth READ boxWidth NOTIFY sizesChanged)
    Q_PROPERTY(qreal boxHeight READ boxHeight NOTIFY sizesChanged)
    Q_PROPERTY(qreal qrSide READ qrSide NOTIFY sizesChanged)
    Q_PROPERTY(qreal captionSize READ captionSize NOTIFY sizesChanged)
    Q_PROPERTY(qreal subtitleSize READ subtitleSize NOTIFY sizesChanged)
    Q_PROPERTY(qreal warningSize READ warningSize NOTIFY sizesChanged)
    Q_PROPERTY(qreal badgeHeight READ badgeHeight NOTIFY sizesChanged)
    Q_PROPERTY(qreal badgeWidth READ badgeWidth NOTIFY sizesChanged)
    // Where the first box starts (from the bar's left and top edge) and how far each box is from
    // its neighbour: the measures below, for the view that places the boxes.
    Q_PROPERTY(qreal firstBoxX READ firstBoxX CONSTANT)
    Q_PROPERTY(qreal firstBoxY READ firstBoxY CONSTANT)
    Q_PROPERTY(qreal boxSpacing READ boxSpacing CONSTANT)
    // One map per box, left to right: badgeAsset, caption, data, subtitle, warning.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
public:
    // Inset of the row of boxes, the space on either side of each box and between neighbours.
    static constexpr qreal insetH = 14;
    static constexpr qreal insetV = 8;
    static constexpr qreal boxMargin = 6;
    static constexpr qreal boxGap = 10;
    static constexpr qreal badgeAspect = 3.78225;

    static constexpr qreal firstBoxX() { return insetH + boxMargin; }
    static constexpr qreal firstBoxY() { return insetV; }
    static constexpr qreal boxSpacing() { return 2 * boxMargin + boxGap; }

    static qreal barHeightFor(qreal screenHeight);
    static qreal boxWidthFor(qreal barWidth);
    static qreal boxHeightFor(qreal barHeight);
    static qreal captionSizeFor(qreal barHeight);
    static qreal subtitleSizeFor(qreal captionSize);
    static qreal warningSizeFor(qreal captionSize);
    static qreal qrSideFor(qreal boxHeight);
    static qreal badgeHeightFor(qreal boxHeight);

    // The IBAN without blanks, in upper case, in groups of four ("TR12 0006 ...").
    static QString formatIbanForDisplay(const QString &iban);
    // A download page on the scheme and host (and port) of the server base URL:
    // "/indir/ios" or "/indir/android" directly under the host.
    static QString downloadUrl(const QString &apiBase, const QString &platform);

    struct Entry {
        QString badgeAsset;
        QString caption;
        QString data;
        QString subtitle;
        QString warning;
    };
    static QList<Entry> entriesFor(const StoreProfile &profile, const QString &apiBase);
    // What assistive technology calls a box: its caption, or the store its badge names, followed
    // by "karekodu".
    static QString accessibleName(const Entry &entry);

    explicit VitrinQrBarModel(QObject *parent = nullptr);

    // The server base URL the download pages are built on.
    void setApiBase(const QString &apiBase);
    void setScreenSize(QSizeF size);
    void setProfile(const StoreProfile &profile);

    qreal barHeight() const { return barHeightFor(m_screen.height()); }
    qreal boxWidth() const { return boxWidthFor(m_screen.width()); }
    qreal boxHeight() const { return boxHeightFor(barHeight()); }
    qreal qrSide() const { return qrSideFor(boxHeight()); }
    qreal captionSize() const { return captionSizeFor(barHeight()); }
    qreal subtitleSize() const { return subtitleSizeFor(captionSize()); }
    qreal warningSize() const { return warningSizeFor(captionSize()); }
    qreal badgeHeight() const { return badgeHeightFor(boxHeight()); }
    qreal badgeWidth() const { return badgeHeight() * badgeAspect; }
    QVariantList entries() const;
    const QList<Entry> &entryList() const { return m_entries; }

signals:
    void sizesChanged();
    void entriesChanged();

private:
    QString m_apiBase;
    StoreProfile m_profile;
    QSizeF m_screen;
    QList<Entry> m_entries;
};
