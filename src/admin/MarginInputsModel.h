#pragma once

#include "model/MarginTemplate.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A margin choice as staff type it, shared by the margin edit dialog and the bulk margin panels:
// the margin type and the two margin texts. The texts read as decimal numbers with a point;
// anything else (a decimal comma, an empty field) counts as 0. The labels name the unit of the
// chosen type: "%" for "percent", "TL" for any other.
class MarginInputsModel : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString marginType READ marginType WRITE setMarginType NOTIFY changed)
    // 0: percent, 1: fixed.
    Q_PROPERTY(int typeIndex READ typeIndex WRITE setTypeIndex NOTIFY changed)
    Q_PROPERTY(QString buyText READ buyText WRITE setBuyText NOTIFY changed)
    Q_PROPERTY(QString sellText READ sellText WRITE setSellText NOTIFY changed)
    Q_PROPERTY(QString buyLabel READ buyLabel NOTIFY changed)
    Q_PROPERTY(QString sellLabel READ sellLabel NOTIFY changed)
public:
    // How a chosen type is taken: only "fixed" stays fixed and anything else is "percent", or
    // any text is kept as chosen and only an empty one counts as "percent".
    enum class TypeRule { fixedOrPercent, asChosen };

    QString marginType() const { return m_marginType; }
    void setMarginType(const QString &type);
    int typeIndex() const;
    void setTypeIndex(int index);
    QString buyText() const { return m_buyText; }
    void setBuyText(const QString &text);
    QString sellText() const { return m_sellText; }
    void setSellText(const QString &text);
    QString buyLabel() const;
    QString sellLabel() const;

    double buyMargin() const;
    double sellMargin() const;
    // The type and the two texts read as numbers.
    MarginTemplate current() const;

signals:
    void changed();

protected:
    // `buyLabel` and `sellLabel` hold "%1" where the unit goes.
    MarginInputsModel(TypeRule rule, QString buyLabel, QString sellLabel, QString initialText,
                      QObject *parent);

    // Replaces all three at once (the type as given) and tells it.
    void setInputs(const QString &type, const QString &buyText, const QString &sellText);

private:
    QString unit() const;

    TypeRule m_rule;
    QString m_buyLabel;
    QString m_sellLabel;
    QString m_marginType = marginTypeName(MarginType::percent);
    QString m_buyText;
    QString m_sellText;
};
