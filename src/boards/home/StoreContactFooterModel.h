#pragma once

#include "model/StoreProfile.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class PlatformServices;
class ScreenParts;

// The contact bar under the price list: which actions the store profile allows (address, call,
// WhatsApp, Instagram, web site, IBAN), what each one does, and the entries of the address and
// IBAN sheets. Copying puts a text on the clipboard and asks the view for a two-second notice.
class StoreContactFooterModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/context/ScreenParts.h")
    // Reads the platform, which opens the links (the desktop's handler in the program); without
    // it no link opens.
    Q_PROPERTY(ScreenParts *parts READ parts WRITE setParts NOTIFY partsChanged REQUIRED)
    // The profile the bar shows, as its screen has it.
    Q_PROPERTY(StoreProfile profile READ profile WRITE setProfile NOTIFY profileChanged)
    // Each tile: {key, label, icon, tooltip}; key is one of address, phone, whatsapp, instagram,
    // web, iban.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY profileChanged)
    Q_PROPERTY(QString addressText READ addressText NOTIFY profileChanged)
    // Each entry: {label, value, copyLabel}; the taxpayer name comes last.
    Q_PROPERTY(QVariantList ibanEntries READ ibanEntries NOTIFY profileChanged)
    Q_PROPERTY(QString paymentWarning READ paymentWarning NOTIFY profileChanged)
public:
    static constexpr int snackMs = 2000;

    struct Tile {
        QString key;
        QString label;
        QString icon;
        QString tooltip;
        bool operator==(const Tile &) const = default;
    };
    struct SheetEntry {
        QString label;
        QString value;
        QString copyLabel;
        bool operator==(const SheetEntry &) const = default;
    };

    static QList<Tile> tilesFor(const StoreProfile &profile);
    // The IBAN lines ("IBAN", or "IBAN 1", "IBAN 2", ...) and then "Mükellef adı".
    static QList<SheetEntry> ibanEntriesFor(const StoreProfile &profile);
    // The notice after copying under `label`.
    static QString copiedText(const QString &label);

    explicit StoreContactFooterModel(QObject *parent = nullptr);

    StoreProfile profile() const { return m_profile; }
    void setProfile(const StoreProfile &profile);
    ScreenParts *parts() const { return m_parts; }
    void setParts(ScreenParts *parts);
    QVariantList tiles() const;
    QString addressText() const { return m_profile.address().trimmed(); }
    QVariantList ibanEntries() const;
    QString paymentWarning() const { return m_profile.displayIbanPaymentWarning(); }

    // Runs the action of a tile's key: opens a link, or asks the view for a sheet
    // (addressSheetRequested, ibanSheetRequested).
    Q_INVOKABLE void activate(const QString &key);
    Q_INVOKABLE void openDirections();
    // Copies a non-empty `value`, taps, and emits copied() with the notice text.
    Q_INVOKABLE void copyText(const QString &label, const QString &value);

signals:
    void profileChanged();
    void partsChanged();
    void addressSheetRequested();
    void ibanSheetRequested();
    void copied(const QString &notice, int durationMs);

private:
    void open(const QString &url);

    StoreProfile m_profile = StoreProfile::defaults();
    PlatformServices *platform() const;

    QPointer<ScreenParts> m_parts;
};
