#pragma once

#include "core/constants/BulkMarginScope.h"
#include "data/models/MarginTemplate.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// One bulk margin panel of the admin products screen: its group, the margin type and the two
// margin texts as typed. The texts read as decimal numbers with a point; anything else
// (a decimal comma, an empty field) counts as 0.
class BulkMarginPanelModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the admin products screen")
    Q_PROPERTY(bool isDoviz READ isDoviz CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subLabel READ subLabel CONSTANT)
    Q_PROPERTY(QString marginType READ marginType WRITE setMarginType NOTIFY changed)
    // 0: "%", 1: "TL".
    Q_PROPERTY(int typeIndex READ typeIndex WRITE setTypeIndex NOTIFY changed)
    Q_PROPERTY(QString buyText READ buyText WRITE setBuyText NOTIFY changed)
    Q_PROPERTY(QString sellText READ sellText WRITE setSellText NOTIFY changed)
    Q_PROPERTY(QString buyLabel READ buyLabel NOTIFY changed)
    Q_PROPERTY(QString sellLabel READ sellLabel NOTIFY changed)
public:
    explicit BulkMarginPanelModel(BulkMarginScope scope, QObject *parent = nullptr);

    BulkMarginScope scope() const { return m_scope; }
    bool isDoviz() const { return m_scope == BulkMarginScope::doviz; }
    QString title() const;
    QString subLabel() const;
    QString marginType() const { return m_marginType; }
    void setMarginType(const QString &type);
    int typeIndex() const { return m_marginType == QLatin1String("fixed") ? 1 : 0; }
    void setTypeIndex(int index);
    QString buyText() const { return m_buyText; }
    void setBuyText(const QString &text);
    QString sellText() const { return m_sellText; }
    void setSellText(const QString &text);
    QString buyLabel() const;
    QString sellLabel() const;

    // Fills the panel from a saved template; without one: "percent", "0", "0".
    void apply(const std::optional<MarginTemplate> &saved);
    // The type and the two texts read as numbers.
    MarginTemplate current() const;

signals:
    void changed();

private:
    BulkMarginScope m_scope;
    QString m_marginType = QStringLiteral("percent");
    QString m_buyText = QStringLiteral("0");
    QString m_sellText = QStringLiteral("0");
};
