#pragma once

#include "model/PriceDirection.h"

#include <QString>

// What a screen reader says for one price row or headline: the product, its buying and selling
// price as the row shows them, and the direction of the last move, as one sentence, e.g.
// "Gram Altın, alış 5.837,05, satış 5.851,66, yükseldi". A row without prices says so instead
// of reading empty cells; a flat price says nothing about its move.
class PriceSentence
{
public:
    PriceSentence() = delete;

    static QString of(const QString &name, const QString &buyText, const QString &sellText,
                      PriceDirection direction);
    // The move as a word: "yükseldi", "düştü", or "" when flat.
    static QString directionWord(PriceDirection direction);
};
