/*
 * Turns text into a matrix of modules and paints the dark ones as rectangles on whole pixels.
 * setText() encodes at once and keeps the result in m_matrix, so paint() reads the stored modules
 * and a change of colour, radius or quiet zone costs a repaint without encoding again. Text that
 * is empty or too long leaves the matrix at size 0, and paint() then draws nothing.
 */
#include "controls/items/QrCodeItem.h"

#include <QPainter>
#include <QPainterPath>

#include <qrcodegen.hpp>

#include <cmath>
#include <exception>

QrCodeItem::Matrix QrCodeItem::encode(const QString &text)
{
    Matrix matrix;
    if (text.isEmpty())
        return matrix;
    try {
        const QByteArray utf8 = text.toUtf8();
        // The smallest version at level L. qrcodegen would raise the level to the highest that
        // still fits that version (boostEcl); the board keeps L, so it is switched off.
        const qrcodegen::QrCode code = qrcodegen::QrCode::encodeSegments(
            qrcodegen::QrSegment::makeSegments(utf8.constData()), qrcodegen::QrCode::Ecc::LOW,
            qrcodegen::QrCode::MIN_VERSION, qrcodegen::QrCode::MAX_VERSION, -1, false);
        matrix.size = code.getSize();
        matrix.version = code.getVersion();
        matrix.dark.resize(size_t(matrix.size) * size_t(matrix.size));
        for (int y = 0; y < matrix.size; ++y) {
            for (int x = 0; x < matrix.size; ++x)
                matrix.dark[size_t(y) * size_t(matrix.size) + size_t(x)] = code.getModule(x, y);
        }
    } catch (const std::exception &) {
        return {}; // too long for the largest version
    }
    return matrix;
}

int QrCodeItem::moduleEdge(int index, int count, int side)
{
    // Rounds the exact edge instead of adding up a rounded module width, so errors do not
    // accumulate: 25 modules on 90 pixels begin at 0, 4, 7, 11, giving widths 4, 3, 4.
    return count > 0 ? int(std::lround(double(index) * side / count)) : 0;
}

QrCodeItem::QrCodeItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
    setMipmap(false);
}

void QrCodeItem::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // Encoded before the signal, so a handler that reads moduleCount already gets the new text's
    // value.
    m_matrix = encode(text);
    emit textChanged();
    update();
}

void QrCodeItem::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void QrCodeItem::setCornerRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_cornerRadius))
        return;
    m_cornerRadius = radius;
    emit colorChanged();
    update();
}

void QrCodeItem::setQuietZone(int modules)
{
    // Clamped before the comparison: 9 becomes 4, and is no change when 4 is already set.
    modules = qBound(0, modules, 4);
    if (modules == m_quietZone)
        return;
    m_quietZone = modules;
    emit colorChanged();
    update();
}

void QrCodeItem::paint(QPainter *painter)
{
    // The quiet zone counts on both sides: 21 modules with a zone of 4 divide the square into 29.
    const int n = m_matrix.size + 2 * m_quietZone;
    const int q = m_quietZone;
    const int side = int(std::floor(qMin(width(), height())));
    if (m_matrix.size == 0 || side <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (m_cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(0, 0, side, side), m_cornerRadius, m_cornerRadius);
        painter->setClipPath(clip);
    }
    const int size = m_matrix.size;
    for (int y = 0; y < size; ++y) {
        const int top = moduleEdge(q + y, n, side);
        const int bottom = moduleEdge(q + y + 1, n, side);
        for (int x = 0; x < size; ++x) {
            if (!m_matrix.dark[size_t(y) * size_t(size) + size_t(x)])
                continue;
            const int left = moduleEdge(q + x, n, side);
            // The width runs to the next module's own left edge, so neighbours meet without a gap
            // or overlap.
            painter->fillRect(QRect(left, top, moduleEdge(q + x + 1, n, side) - left, bottom - top),
                              m_color);
        }
    }
}
