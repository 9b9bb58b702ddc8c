#pragma once

#include "core/theme/AppTheme.h"
#include "core/theme/TextStyle.h"

#include <QtQml/qqmlregistration.h>

// Makes the theme the QML singleton AppTheme of the TavikRivo module.
struct AppThemeForeign {
    Q_GADGET
    QML_FOREIGN(AppTheme)
    QML_NAMED_ELEMENT(AppTheme)
    QML_SINGLETON
};

// Lets QML read a text style's font and color.
struct TextStyleForeign {
    Q_GADGET
    QML_FOREIGN(TextStyle)
    QML_ANONYMOUS
};
