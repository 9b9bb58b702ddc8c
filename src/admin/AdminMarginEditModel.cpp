/*
 * Backs the margin edit dialog by joining one product's raw prices with the margins being typed.
 * open() fills both halves, and the preview texts are computed again on each read, so no result is
 * stored that could go stale.
 */
#include "admin/AdminMarginEditModel.h"

#include "model/AdminPriceDisplay.h"
#include "model/DecimalText.h"
#include "model/PriceDisplay.h"

AdminMarginEditModel::AdminMarginEditModel(QObject *parent)
    : MarginInputsModel(TypeRule::fixedOrPercent, QStringLiteral("Alış marjı (%1)"),
                        QStringLiteral("Satış marjı (%1)"), QString(), parent)
{
}

void AdminMarginEditModel::open(const RivoPrice &product)
{
    // The product is replaced before the inputs, so a preview read from setInputs onwards pairs
    // the new margins with the new product's prices.
    m_product = product;
    setInputs(marginTypeName(product.marginType), DecimalText::withDecimal(product.buyMargin),
              DecimalText::withDecimal(product.sellMargin));
}

QString AdminMarginEditModel::apiBuyText() const
{
    return AdminPriceDisplay::format(m_product, m_product.rawBuy);
}

QString AdminMarginEditModel::apiSellText() const
{
    return AdminPriceDisplay::format(m_product, m_product.rawSell);
}

std::pair<double, double> AdminMarginEditModel::preview() const
{
    // Starts from the typed type and margins, not those saved in m_product. The pair holds buy
    // first, then sell.
    return AdminPriceDisplay::preview(marginTypeFromName(marginType()), m_product, buyMargin(),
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
