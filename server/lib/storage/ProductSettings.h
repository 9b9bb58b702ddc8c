#pragma once

#include "model/MarginType.h"

#include <QString>
#include <QtGlobal>

// What the store decides about one catalogue product: its place in the list, whether customers
// see it, and its margins. Name and category come from the catalogue.
struct ProductSettings {
    qint64 id = 0;
    QString symbol;
    QString name;
    QString category;
    qint64 sortOrder = 0;
    bool isVisible = true;
    MarginType marginType = MarginType::percent;
    double buyMargin = 0;
    double sellMargin = 0;
};
