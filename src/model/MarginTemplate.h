#pragma once

#include <QString>

// One margin choice without a product: the last bulk margin applied to a product group (kept on
// the device) or the result of the margin edit dialog. `marginType` is "fixed" or "percent".
struct MarginTemplate {
    QString marginType = QStringLiteral("percent");
    double buyMargin = 0;
    double sellMargin = 0;

    bool operator==(const MarginTemplate &) const = default;
};
