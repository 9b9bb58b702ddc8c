#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The freshness line under the connection banner: when the prices were refreshed (Istanbul
// time), from which feed, and a red suffix while they are late.
class LastUpdateState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The snapshot's updatedAt in milliseconds since the epoch (UTC).
    Q_PROPERTY(double updatedAtMs MEMBER m_updatedAtMs NOTIFY inputsChanged)
    Q_PROPERTY(QString sourceLabel MEMBER m_sourceLabel NOTIFY inputsChanged)
    Q_PROPERTY(bool isStale MEMBER m_isStale NOTIFY inputsChanged)
    Q_PROPERTY(QVariant refreshAgeSeconds MEMBER m_refreshAgeSeconds NOTIFY inputsChanged)
    Q_PROPERTY(QString text READ text NOTIFY inputsChanged)
    Q_PROPERTY(bool late READ isLate NOTIFY inputsChanged)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY inputsChanged)
    Q_PROPERTY(QColor iconColor READ iconColor NOTIFY inputsChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY inputsChanged)
public:
    static QString suffixFor(bool isStale, std::optional<qint64> refreshAgeSeconds);
    static QString textFor(qint64 updatedAtMs, const QString &sourceLabel, bool isStale,
                           std::optional<qint64> refreshAgeSeconds);

    using QObject::QObject;

    QString text() const;
    bool isLate() const;
    QColor textColor() const;
    QColor iconColor() const;
    // "warning_amber" when late, "schedule" otherwise.
    QString icon() const;

signals:
    void inputsChanged();

private:
    double m_updatedAtMs = 0;
    QString m_sourceLabel;
    bool m_isStale = false;
    QVariant m_refreshAgeSeconds;
};
