// A target allowed `gui` includes Qt's GUI modules.
#include <QColor>
#include <QtGui/QImage>

QColor windowColour()
{
    return QColor(QImage(1, 1, QImage::Format_RGB32).pixel(0, 0));
}
