/*
 * Builds the spoken sentence by collecting the parts that apply and joining them with commas, so
 * an absent part leaves no gap.
 */
#include "boards/prices/PriceSentence.h"

#include <QStringList>

QString PriceSentence::of(const QString &name, const QString &buyText, const QString &sellText,
                          PriceDirection direction)
{
    QStringList parts{name.trimmed()};
    // With neither price the sentence ends here, and the direction is not spoken.
    if (buyText.isEmpty() && sellText.isEmpty()) {
        parts << QStringLiteral("fiyat yok");
        return parts.join(QStringLiteral(", "));
    }
    // A single missing price is just skipped: a sell text of 10 alone gives the name, then "satış
    // 10".
    if (!buyText.isEmpty())
        parts << QStringLiteral("alış ") + buyText;
    if (!sellText.isEmpty())
        parts << QStringLiteral("satış ") + sellText;
    const QString move = directionWord(direction);
    if (!move.isEmpty())
        parts << move;
    return parts.join(QStringLiteral(", "));
}

QString PriceSentence::directionWord(PriceDirection direction)
{
    switch (direction) {
    case PriceDirection::up:
        return QStringLiteral("yükseldi");
    case PriceDirection::down:
        return QStringLiteral("düştü");
    case PriceDirection::flat:
        break;
    }
    return {};
}
