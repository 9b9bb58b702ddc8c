/*
 * Holds one product's margins as editable text and derives the rest from it on demand. open()
 * loads the product; the setters then change the type or a text and emit one shared signal, after
 * which views read labels and preview prices again. Numbers are parsed at each read and never
 * stored, so the preview and result() follow the same text.
 */
#include "presentation/admin/AdminMarginEditModel.h"

#include "core/utils/DecimalText.h"
#include "domain/AdminPriceDisplay.h"

namespace
{
const QString kFixed = QStringLiteral("fixed");
const QString kPercent = QStringLiteral("percent");
} // namespace

void AdminMarginEditModel::open(const RivoPrice &product)
{
    m_product = product;
    // The fields are written directly rather than through the setters, so views get one signal
    // with everything in place and never see the new type beside the old margins.
    m_marginType = product.marginType == MarginType::fixed ? kFixed : kPercent;
    m_buyText = DecimalText::withDecimal(product.buyMargin);
    m_sellText = DecimalText::withDecimal(product.sellMargin);
    emit changed();
}

void AdminMarginEditModel::setMarginType(const QString &type)
{
    // Switching the type leaves the typed numbers alone: "2.5" turns from 2.5 percent into 2.5 TL.
    const QString normalized = type == kFixed ? kFixed : kPercent;
    if (normalized == m_marginType)
        return;
    m_marginType = normalized;
    emit changed();
}

void AdminMarginEditModel::setTypeIndex(int index)
{
    // Index -1, a combo box without a choice, becomes percent too.
    setMarginType(index == 1 ? kFixed : kPercent);
}

void AdminMarginEditModel::setBuyText(const QString &text)
{
    if (text == m_buyText)
        return;
    m_buyText = text;
    emit changed();
}

void AdminMarginEditModel::setSellText(const QString &text)
{
    if (text == m_sellText)
        return;
    m_sellText = text;
    emit changed();
}

QString AdminMarginEditModel::buyLabel() const
{
    return m_marginType == kPercent ? QStringLiteral("Alış marjı (%)")
                                    : QStringLiteral("Alış marjı (TL)");
}

QString AdminMarginEditModel::sellLabel() const
{
    return m_marginType == kPercent ? QStringLiteral("Satış marjı (%)")
                                    : QStringLiteral("Satış marjı (TL)");
}

QString AdminMarginEditModel::apiBuyText() const
{
    return AdminPriceDisplay::format(m_product, m_product.rawBuy);
}

QString AdminMarginEditModel::apiSellText() const
{
    return AdminPriceDisplay::format(m_product, m_product.rawSell);
}

double AdminMarginEditModel::buyMargin() const
{
    return DecimalText::parsePoint(m_buyText);
}

double AdminMarginEditModel::sellMargin() const
{
    return DecimalText::parsePoint(m_sellText);
}

std::pair<double, double> AdminMarginEditModel::preview() const
{
    // Both prices are computed together; each preview text getter calls this and takes its own
    // half.
    return AdminPriceDisplay::preview(marginTypeFromName(m_marginType), m_product, buyMargin(),
                                      sellMargin());
}

QString AdminMarginEditModel::previewBuyText() const
{
    return AdminPriceDisplay::format(m_product, preview().first);
}

QString AdminMarginEditModel::previewSellText() const
{
    return AdminPriceDisplay::format(m_product, preview().second);
}

MarginTemplate AdminMarginEditModel::result() const
{
    return MarginTemplate{m_marginType, buyMargin(), sellMargin()};
}
