#pragma once

#include "model/RivoPrice.h"
#include "state/PriceMove.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The gram-gold headline of the home screen and of the showcase: buy and sell of gram gold, the
// direction of the sell price's last move with its arrow (the theme colours it). Hidden while
// there is no gram gold to show. Each screen picks its gram-gold product by its own rule and
// hands it over; the home screen draws the move as a triangle, the showcase as an arrow.
class GramHeadline : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a screen's model")
    Q_PROPERTY(bool show READ show NOTIFY changed)
    Q_PROPERTY(QString buyText READ buyText NOTIFY changed)
    Q_PROPERTY(QString sellText READ sellText NOTIFY changed)
    Q_PROPERTY(PriceMove::Direction direction READ direction NOTIFY changed)
    Q_PROPERTY(QString arrow READ arrow NOTIFY changed)
    // The headline read as one sentence by a screen reader.
    Q_PROPERTY(QString accessibleText READ accessibleText NOTIFY changed)
public:
    enum class Glyph { Triangle, Arrow };

    explicit GramHeadline(QObject *parent = nullptr, Glyph glyph = Glyph::Triangle)
        : QObject(parent), m_glyph(glyph)
    {
    }

    // Shows `price`, or hides the headline when there is none.
    void apply(const std::optional<RivoPrice> &price);

    bool show() const { return m_price.has_value(); }
    QString buyText() const;
    QString sellText() const;
    PriceMove::Direction direction() const;
    QString arrow() const;
    QString accessibleText() const;

signals:
    void changed();

private:
    Glyph m_glyph;
    std::optional<RivoPrice> m_price;
};
