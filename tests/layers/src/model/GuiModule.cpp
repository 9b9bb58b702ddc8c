/*
 * Names the GUI module in the include path; QString beside it is Qt Core only.
 */
#include <QString>
#include <QtGui/QColor>

QString colourName()
{
    return QColor(Qt::red).name();
}
