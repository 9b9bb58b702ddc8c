#include "controls/items/SvgIcon.h"

#include <QCache>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSvgRenderer>

#include <cmath>

namespace
{
// Glyphs already drawn, by name, colour and pixel size: a board shows the same few arrows in the
// same few colours in many cells, and a cell whose price moves swaps one for another every
// snapshot. Each thread that paints keeps its own (the threaded render loop paints on its render
// thread), so no lock is needed.
QImage drawnGlyph(const QString &name, const QColor &color, QSize pixels, qreal dpr)
{
    constexpr int kMaxGlyphs = 64;
    thread_local QCache<QString, QImage> cache(kMaxGlyphs);
    const QString key = name + QLatin1Char('|') + color.name(QColor::HexArgb) + QLatin1Char('|') +
                        QString::number(pixels.width()) + QLatin1Char('x') +
                        QString::number(pixels.height()) + QLatin1Char('@') + QString::number(dpr);
    if (const QImage *hit = cache.object(key))
        return *hit;
    QSvgRenderer renderer(SvgIcon::resourcePath(name));
    if (!renderer.isValid())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The glyphs are black shapes: draw the shape, then fill it with the colour.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), color);
    }
    image.setDevicePixelRatio(dpr);
    cache.insert(key, new QImage(image));
    return image;
}
} // namespace

SvgIcon::SvgIcon(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(24, 24);
}

QString SvgIcon::resourcePath(const QString &name)
{
    return QStringLiteral(":/TavikRivo/icons/") + name + QStringLiteral(".svg");
}

void SvgIcon::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
    update();
}

void SvgIcon::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

bool SvgIcon::isValid() const
{
    return !m_name.isEmpty() && QFile::exists(resourcePath(m_name));
}

void SvgIcon::paint(QPainter *painter)
{
    if (m_name.isEmpty() || width() <= 0 || height() <= 0)
        return;
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QImage image = drawnGlyph(
        m_name, m_color, QSize(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr))), dpr);
    if (image.isNull())
        return;
    painter->drawImage(QRectF(0, 0, width(), height()), image);
}
