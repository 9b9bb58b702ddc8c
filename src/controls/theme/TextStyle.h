#pragma once

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

// One text style of the theme: a font and the colour text in that style is drawn in.
// Views take a copy and adjust size, weight or colour for their use.
class TextStyle
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(QColor color MEMBER color)

public:
    QFont font;
    QColor color;

    bool operator==(const TextStyle &) const = default;
};

Q_DECLARE_METATYPE(TextStyle)
