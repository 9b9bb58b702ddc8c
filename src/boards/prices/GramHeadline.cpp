/*
 * Keeps one optional gram-gold price and derives each headline value from it on read, so apply()
 * is the single point of change; without a price the texts are empty and the direction is None.
 */
#include "boards/prices/GramHeadline.h"

#include "boards/prices/MobilePriceRow.h"
#include "boards/prices/PriceSentence.h"
#include "boards/vitrin/VitrinTableModel.h"
#include "model/PriceFormatter.h"

#include <tuple>

void GramHeadline::apply(const std::optional<RivoPrice> &price)
{
    // A snapshot that leaves the shown texts and direction as they are changes nothing on screen,
    // so the views are not told.
    const auto shown = [](const std::optional<RivoPrice> &p) {
        // An empty optional equals only another empty one, so gaining or losing the price counts
        // as a change.
        return p ? std::optional(std::tuple(p->buy, p->sell, p->direction)) : std::nullopt;
    };
    const bool same = shown(price) == shown(m_price);
    // Stored even when nothing is announced, so the product's other fields stay current.
    m_price = price;
    if (!same)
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
    if (!m_price)
        return {};
    return m_glyph == Glyph::Arrow ? VitrinTableModel::arrow(m_price->direction)
                                   : MobilePriceRow::glyph(m_price->direction);
}

QString GramHeadline::accessibleText() const
{
    return m_price ? PriceSentence::of(QStringLiteral("Gram Altın"), buyText(), sellText(),
                                       m_price->direction)
                   : QString();
}
