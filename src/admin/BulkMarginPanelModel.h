#pragma once

#include "admin/MarginInputsModel.h"
#include "model/BulkMarginScope.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// One bulk margin panel of the admin products screen: its group and the margin inputs (a chosen
// type is kept as it is; labels "Alış %", "Alış TL"), both texts "0" at first.
class BulkMarginPanelModel : public MarginInputsModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the admin products screen")
    Q_PROPERTY(bool coversCurrencies READ coversCurrencies CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subLabel READ subLabel CONSTANT)
public:
    explicit BulkMarginPanelModel(BulkMarginScope scope, QObject *parent = nullptr);

    BulkMarginScope scope() const { return m_scope; }
    bool coversCurrencies() const { return m_scope == BulkMarginScope::currencies; }
    QString title() const;
    QString subLabel() const;

    // Fills the panel from a saved template; without one: "percent", "0", "0".
    void apply(const std::optional<MarginTemplate> &saved);

private:
    BulkMarginScope m_scope;
};
