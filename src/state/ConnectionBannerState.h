#pragma once

#include "state/Freshness.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the connection banner says: nothing when all is well, a notice when the prices are late,
// an urgent one when the feed is empty, the connection failed or the prices are very late (the
// theme draws the notice gold and the urgent one red). Its screen's model feeds it the freshness
// of the current snapshot.
class ConnectionBannerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a screen's model")
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool visible READ isVisible NOTIFY changed)
    Q_PROPERTY(bool urgent READ isUrgent NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
public:
    // The banner's text; empty when there is nothing to say.
    static QString messageFor(const Freshness &freshness);

    using QObject::QObject;

    void setFreshness(const Freshness &freshness);
    const Freshness &freshness() const { return m_freshness; }

    QString message() const { return messageFor(m_freshness); }
    bool isVisible() const { return !message().isEmpty(); }
    bool isUrgent() const { return m_freshness.urgent(); }
    // "error_outline" when urgent, "wifi_off" otherwise.
    QString icon() const;

signals:
    void changed();

private:
    Freshness m_freshness;
};
