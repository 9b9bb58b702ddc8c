#include "presentation/vitrin/GramHeadline.h"

#include "model/PriceFormatter.h"
#include "presentation/home/MobilePriceRow.h"
#include "presentation/home/PriceSentence.h"
#include "presentation/theme/AppTheme.h"

void GramHeadline::apply(const QHash<QString, RivoPrice> &prices)
{
    const auto gram = prices.constFind(QStringLiteral("GRAM"));
    m_price = gram == prices.constEnd() ? std::nullopt : std::optional<RivoPrice>(*gram);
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

QColor GramHeadline::sellColor() const
{
    return MobilePriceRow::directionColor(m_price ? m_price->direction : PriceDirection::flat,
                                          QColor::fromRgba(AppTheme::lightGoldRgb));
}

QString GramHeadline::arrow() const
{
    return m_price ? MobilePriceRow::glyph(m_price->direction) : QString();
}

QString GramHeadline::accessibleText() const
{
    return m_price ? PriceSentence::of(QStringLiteral("Gram Altın"), buyText(), sellText(),
                                       m_price->direction)
                   : QString();
}
