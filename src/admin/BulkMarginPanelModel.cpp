/*
 * Puts a group's headings on top of the shared margin inputs, whose base class holds the type, the
 * texts and the change signal.
 */
#include "admin/BulkMarginPanelModel.h"

#include "model/DecimalText.h"

BulkMarginPanelModel::BulkMarginPanelModel(BulkMarginScope scope, QObject *parent)
    : MarginInputsModel(TypeRule::asChosen, QStringLiteral("Alış %1"), QStringLiteral("Satış %1"),
                        QStringLiteral("0"), parent),
      m_scope(scope)
{
}

QString BulkMarginPanelModel::title() const
{
    return QStringLiteral("Toplu Marj — ") + BulkMarginScopes::info(m_scope).label;
}

QString BulkMarginPanelModel::subLabel() const
{
    return BulkMarginScopes::info(m_scope).subLabel;
}

void BulkMarginPanelModel::apply(const std::optional<MarginTemplate> &saved)
{
    const MarginTemplate value = saved.value_or(MarginTemplate{});
    // Goes through setInputs() and not the three setters, so the panel changes under a single
    // changed() signal.
    setInputs(marginTypeName(value.marginType), DecimalText::wholeOrDecimal(value.buyMargin),
              DecimalText::wholeOrDecimal(value.sellMargin));
}
