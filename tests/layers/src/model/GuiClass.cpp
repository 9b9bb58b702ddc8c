/*
 * Uses a Qt GUI class from the model layer, included by bare class name with no module folder.
 */
#include <QColor>

bool isRed()
{
    return QColor(Qt::red).red() == 255;
}
