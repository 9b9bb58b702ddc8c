/*
 * Paints a named SVG resource in a single colour. The setters store a value and request a repaint;
 * paint() then loads the file anew, renders it off screen at device resolution, recolours it and
 * draws it over the item's area. An empty name or area, or a file that does not load, draws
 * nothing.
 */
#include "presentation/home/SvgIcon.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSvgRenderer>

#include <cmath>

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
    QSvgRenderer renderer(resourcePath(m_name));
    if (!renderer.isValid())
        return;
    // The glyphs are black shapes: draw the shape, then fill it with the colour.
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Rounded up so a fractional size is fully covered: 25 at a ratio of 1.5 needs 38 pixels.
    const QSize pixels(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
        // SourceIn keeps the shape's alpha and replaces its colour. Done directly on the item's
        // painter, it would also affect what is already there.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), m_color);
    }
    image.setDevicePixelRatio(dpr);
    painter->drawImage(QRectF(0, 0, width(), height()), image);
}
