#pragma once

#include "state/Freshness.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The freshness line under the connection banner: when the prices were refreshed (Istanbul
// time), from which feed, and a suffix while they are late (the theme draws the late line red).
// Its screen's model feeds it.
class LastUpdateState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a screen's model")
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool late READ isLate NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
public:
    static QString suffixFor(const Freshness &freshness);
    // `updatedAtMs`: the snapshot's time in milliseconds since the epoch (UTC).
    static QString textFor(qint64 updatedAtMs, const QString &sourceLabel,
                           const Freshness &freshness);

    using QObject::QObject;

    void set(qint64 updatedAtMs, const QString &sourceLabel, const Freshness &freshness);

    QString text() const { return textFor(m_updatedAtMs, m_sourceLabel, m_freshness); }
    bool isLate() const { return m_freshness.late(); }
    // "warning_amber" when late, "schedule" otherwise.
    QString icon() const;

signals:
    void changed();

private:
    qint64 m_updatedAtMs = 0;
    QString m_sourceLabel;
    Freshness m_freshness;
};
