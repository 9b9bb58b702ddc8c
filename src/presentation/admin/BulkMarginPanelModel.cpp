/*
 * Keeps the type and margin texts of one bulk margin panel and converts between them and a
 * template. apply() turns a saved template into texts, the setters take what is typed, and
 * current() parses the texts back into a template. Whatever changes goes out through one signal,
 * which the labels follow too.
 */
#include "presentation/admin/BulkMarginPanelModel.h"

#include "core/utils/DecimalText.h"

BulkMarginPanelModel::BulkMarginPanelModel(BulkMarginScope scope, QObject *parent)
    : QObject(parent), m_scope(scope)
{
}

QString BulkMarginPanelModel::title() const
{
    // The group is fixed at construction, which lets QML treat this title as constant and read it
    // without a change signal.
    return QStringLiteral("Toplu Marj — ") + BulkMarginScopes::info(m_scope).label;
}

QString BulkMarginPanelModel::subLabel() const
{
    return BulkMarginScopes::info(m_scope).subLabel;
}

void BulkMarginPanelModel::setMarginType(const QString &type)
{
    // An empty choice counts as "percent"; any other text is kept as chosen.
    const QString next = type.isEmpty() ? QStringLiteral("percent") : type;
    // The comparison uses the replaced value, so an empty choice on a panel already set to
    // "percent" emits nothing.
    if (next == m_marginType)
        return;
    m_marginType = next;
    emit changed();
}

void BulkMarginPanelModel::setTypeIndex(int index)
{
    setMarginType(index == 1 ? QStringLiteral("fixed") : QStringLiteral("percent"));
}

void BulkMarginPanelModel::setBuyText(const QString &text)
{
    if (text == m_buyText)
        return;
    m_buyText = text;
    emit changed();
}

void BulkMarginPanelModel::setSellText(const QString &text)
{
    if (text == m_sellText)
        return;
    m_sellText = text;
    emit changed();
}

QString BulkMarginPanelModel::buyLabel() const
{
    return m_marginType == QLatin1String("percent") ? QStringLiteral("Alış %")
                                                    : QStringLiteral("Alış TL");
}

QString BulkMarginPanelModel::sellLabel() const
{
    return m_marginType == QLatin1String("percent") ? QStringLiteral("Satış %")
                                                    : QStringLiteral("Satış TL");
}

void BulkMarginPanelModel::apply(const std::optional<MarginTemplate> &saved)
{
    const MarginTemplate value = saved.value_or(MarginTemplate{});
    m_marginType = value.marginType;
    // Zero shows as "0" here, the text a new panel starts with, whereas the edit dialog shows
    // "0.0".
    m_buyText = DecimalText::wholeOrDecimal(value.buyMargin);
    m_sellText = DecimalText::wholeOrDecimal(value.sellMargin);
    emit changed();
}

MarginTemplate BulkMarginPanelModel::current() const
{
    // "2.5" gives 2.5, while "2,5" gives 0.
    return MarginTemplate{m_marginType, DecimalText::parsePoint(m_buyText),
                          DecimalText::parsePoint(m_sellText)};
}
