/*
 * Holds the latest gram price, if there is one, and derives the headline's texts, direction and
 * arrow from it on each read; without a price the texts are empty and the direction is None.
 */
#include "presentation/vitrin/GramHeadline.h"

#include "model/PriceFormatter.h"
#include "presentation/home/MobilePriceRow.h"
#include "presentation/home/PriceSentence.h"

void GramHeadline::apply(const std::optional<RivoPrice> &price)
{
    m_price = price;
    emit changed();
}

QString GramHeadline::buyText() const
{
    return m_price ? PriceFormatter::format(m_price->buy) : QString();
}

QString GramHeadline::sellText() const
{
    return m_price ? PriceFormatter::format(m_price->sell) : QString();
}

PriceMove::Direction GramHeadline::direction() const
{
    return m_price ? PriceMove::of(m_price->direction) : PriceMove::None;
}

QString GramHeadline::arrow() const
{
    return m_price ? MobilePriceRow::glyph(m_price->direction) : QString();
}

QString GramHeadline::accessibleText() const
{
    // Reuses the two formatted texts, so the spoken prices match the displayed ones.
    return m_price ? PriceSentence::of(QStringLiteral("Gram Altın"), buyText(), sellText(),
                                       m_price->direction)
                   : QString();
}
