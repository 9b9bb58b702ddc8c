#pragma once

#include "model/RivoPrice.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The gram-gold headline of the showcase: buy and sell of "GRAM", the sell price in the colour
// of its last move with the move's arrow. Hidden while the snapshot has no visible gram gold.
class GramHeadline : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the showcase")
    Q_PROPERTY(bool show READ show NOTIFY changed)
    Q_PROPERTY(QString buyText READ buyText NOTIFY changed)
    Q_PROPERTY(QString sellText READ sellText NOTIFY changed)
    Q_PROPERTY(QColor sellColor READ sellColor NOTIFY changed)
    Q_PROPERTY(QString arrow READ arrow NOTIFY changed)
    // The headline read as one sentence by a screen reader.
    Q_PROPERTY(QString accessibleText READ accessibleText NOTIFY changed)
public:
    using QObject::QObject;

    // Takes the gram gold from the visible prices of a snapshot, by symbol.
    void apply(const QHash<QString, RivoPrice> &prices);

    bool show() const { return m_price.has_value(); }
    QString buyText() const;
    QString sellText() const;
    QColor sellColor() const;
    QString arrow() const;
    QString accessibleText() const;

signals:
    void changed();

private:
    std::optional<RivoPrice> m_price;
};
