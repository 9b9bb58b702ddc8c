#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What the connection banner says, from the freshness fields of the current snapshot (or the
// failure of the price stream): nothing when all is well, a gold card when the prices are late,
// a red one when the feed is empty, the connection failed or the prices are very late.
// `refreshAgeSeconds` and `priceCount` may be absent (undefined or null in QML).
class ConnectionBannerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isStale MEMBER m_isStale NOTIFY inputsChanged)
    Q_PROPERTY(bool hasFailure MEMBER m_hasFailure NOTIFY inputsChanged)
    Q_PROPERTY(QVariant refreshAgeSeconds MEMBER m_refreshAgeSeconds NOTIFY inputsChanged)
    Q_PROPERTY(QVariant priceCount MEMBER m_priceCount NOTIFY inputsChanged)
    Q_PROPERTY(QString message READ message NOTIFY inputsChanged)
    Q_PROPERTY(bool visible READ isVisible NOTIFY inputsChanged)
    Q_PROPERTY(bool urgent READ isUrgent NOTIFY inputsChanged)
    Q_PROPERTY(QColor tone READ tone NOTIFY inputsChanged)
    Q_PROPERTY(QColor fill READ fill NOTIFY inputsChanged)
    Q_PROPERTY(QColor border READ border NOTIFY inputsChanged)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY inputsChanged)
    Q_PROPERTY(int textWeight READ textWeight NOTIFY inputsChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY inputsChanged)
public:
    struct Inputs {
        bool isStale = false;
        bool hasFailure = false;
        std::optional<qint64> refreshAgeSeconds;
        std::optional<qint64> priceCount;
    };

    // The shared freshness conditions (the update line uses the first three too).
    static bool emptyFeed(const Inputs &in);
    static bool late(const Inputs &in);
    static bool veryLate(const Inputs &in);
    static bool urgent(const Inputs &in);
    // The banner's text; empty when there is nothing to say.
    static QString messageFor(const Inputs &in);

    // An integer from QML, or none for undefined, null or anything that is not a number.
    static std::optional<qint64> optionalInt(const QVariant &value);

    using QObject::QObject;

    Inputs inputs() const;
    QString message() const { return messageFor(inputs()); }
    bool isVisible() const { return !message().isEmpty(); }
    bool isUrgent() const { return urgent(inputs()); }
    QColor tone() const;
    QColor fill() const;
    QColor border() const;
    QColor textColor() const;
    int textWeight() const { return isUrgent() ? 700 : 500; }
    // "error_outline" when urgent, "wifi_off" otherwise.
    QString icon() const;

signals:
    void inputsChanged();

private:
    bool m_isStale = false;
    bool m_hasFailure = false;
    QVariant m_refreshAgeSeconds;
    QVariant m_priceCount;
};
