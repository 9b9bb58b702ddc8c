#pragma once

#include "model/PriceDirection.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The direction of a price's last move as the views see it (PriceMove.Up in QML). Models hand
// it out; the theme gives it its colour.
class PriceMove : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Only the directions")
public:
    enum Direction { None, Up, Down };
    Q_ENUM(Direction)

    static constexpr Direction of(PriceDirection direction)
    {
        switch (direction) {
        case PriceDirection::up:
            return Up;
        case PriceDirection::down:
            return Down;
        case PriceDirection::flat:
            break;
        }
        return None;
    }
};
