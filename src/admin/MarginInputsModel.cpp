/*
 * Keeps a margin type and two margin texts as they were entered, and works out the unit, labels,
 * index and numbers from them at each read, so no derived value can go stale. The setters compare
 * first and emit the shared changed() signal only for a real change, while setInputs() always
 * emits it.
 */
#include "admin/MarginInputsModel.h"

#include "model/DecimalText.h"
#include "model/MarginType.h"

namespace
{
const QString kPercent = marginTypeName(MarginType::percent);
} // namespace

MarginInputsModel::MarginInputsModel(TypeRule rule, QString buyLabel, QString sellLabel,
                                     QString initialText, QObject *parent)
    : QObject(parent), m_rule(rule), m_buyLabel(std::move(buyLabel)),
      m_sellLabel(std::move(sellLabel)), m_buyText(initialText), m_sellText(initialText)
{
}

void MarginInputsModel::setMarginType(const QString &type)
{
    QString next;
    if (m_rule == TypeRule::fixedOrPercent)
        next = marginTypeName(marginTypeFromName(type));
    else
        next = type.isEmpty() ? kPercent : type;
    // Compared after the type rule has run, so an empty type under asChosen emits nothing when
    // "percent" is already set.
    if (next == m_marginType)
        return;
    m_marginType = next;
    emit changed();
}

void MarginInputsModel::setTypeIndex(int index)
{
    // Any index other than 1 selects percent, including the -1 a list gives for no selection.
    setMarginType(marginTypeName(index == 1 ? MarginType::fixed : MarginType::percent));
}

void MarginInputsModel::setBuyText(const QString &text)
{
    if (text == m_buyText)
        return;
    m_buyText = text;
    emit changed();
}

void MarginInputsModel::setSellText(const QString &text)
{
    if (text == m_sellText)
        return;
    m_sellText = text;
    emit changed();
}

QString MarginInputsModel::unit() const
{
    return m_marginType == kPercent ? QStringLiteral("%") : QStringLiteral("TL");
}

QString MarginInputsModel::buyLabel() const
{
    // With the pattern "Alış %1", "percent" gives "Alış %" and "fixed" gives "Alış TL".
    return m_buyLabel.arg(unit());
}

QString MarginInputsModel::sellLabel() const
{
    return m_sellLabel.arg(unit());
}

double MarginInputsModel::buyMargin() const
{
    return DecimalText::parsePoint(m_buyText);
}

double MarginInputsModel::sellMargin() const
{
    return DecimalText::parsePoint(m_sellText);
}

int MarginInputsModel::typeIndex() const
{
    return marginTypeFromName(m_marginType) == MarginType::fixed ? 1 : 0;
}

MarginTemplate MarginInputsModel::current() const
{
    return MarginTemplate{marginTypeFromName(m_marginType), buyMargin(), sellMargin()};
}

void MarginInputsModel::setInputs(const QString &type, const QString &buyText,
                                  const QString &sellText)
{
    m_marginType = type;
    m_buyText = buyText;
    m_sellText = sellText;
    emit changed();
}
