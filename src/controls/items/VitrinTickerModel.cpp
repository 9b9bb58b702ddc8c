/*
 * Turns a text, a font size and a speed into the measures a scrolling row needs. The setters drop
 * unchanged values, and sizes or speeds that are not positive, then leave the rest to applyText,
 * which derives text width, segment width and cycle length in that order before it signals. The
 * static helpers do the arithmetic without touching the object's state.
 */
#include "controls/items/VitrinTickerModel.h"

#include "controls/theme/AppTheme.h"

#include <QQuickWindow>
#include <QTextLayout>

#include <cmath>

qreal VitrinTickerModel::segmentWidthFor(qreal textWidth)
{
    // A text 100 wide gives 100 + 40 + 48 = 188; an empty one gives 0, which moving() reports as
    // nothing to move.
    return textWidth > 0 ? textWidth + 2 * margin + gap : 0;
}

int VitrinTickerModel::cycleMillis(qreal segmentWidth, qreal speed)
{
    if (segmentWidth <= 0 || speed <= 0)
        return 0;
    // The bounds override the speed: at 46 pixels a second a segment of 2300 takes 50 s, but one
    // of 188 takes 15 s instead of about 4 and so scrolls slower.
    const qreal seconds = qBound(minCycleSeconds, segmentWidth / speed, maxCycleSeconds);
    return int(std::lround(seconds * 1000));
}

QFont VitrinTickerModel::tickerFont(qreal pixelSize)
{
    QFont font(AppTheme::bodyFamily());
    font.setPixelSize(qMax(1, int(std::lround(pixelSize))));
    font.setWeight(QFont::DemiBold);
    return font;
}

qreal VitrinTickerModel::measureTextWidth(const QString &text, const QFont &font)
{
    if (text.isEmpty())
        return 0;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e9); // one unbounded line
    layout.endLayout();
    return std::ceil(line.naturalTextWidth());
}

bool VitrinTickerModel::movesOnRenderThreadFor(QSGRendererInterface::GraphicsApi api,
                                               const QByteArray &renderLoop)
{
    return api != QSGRendererInterface::Software || renderLoop == "threaded";
}

// Decided on the first call and kept for the process, in step with the CONSTANT property.
bool VitrinTickerModel::movesOnRenderThread() const
{
    // Qt reports the software renderer as a scene graph backend, not as a graphics API.
    static const bool onRenderThread =
        movesOnRenderThreadFor(QQuickWindow::sceneGraphBackend() == QLatin1String("software")
                                   ? QSGRendererInterface::Software
                                   : QQuickWindow::graphicsApi(),
                               qgetenv("QSG_RENDER_LOOP"));
    return onRenderThread;
}

// m_fontSize is declared before m_font, so its default is already set when the font is built from
// it.
VitrinTickerModel::VitrinTickerModel(QObject *parent)
    : QObject(parent), m_font(tickerFont(m_fontSize))
{
}

void VitrinTickerModel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    applyText();
}

void VitrinTickerModel::setFontSize(qreal size)
{
    if (qFuzzyCompare(size, m_fontSize) || size <= 0)
        return;
    m_fontSize = size;
    m_font = tickerFont(size);
    applyText();
}

void VitrinTickerModel::setSpeed(qreal speed)
{
    if (qFuzzyCompare(speed, m_speed) || speed <= 0)
        return;
    m_speed = speed;
    applyText();
}

void VitrinTickerModel::applyText()
{
    m_textWidth = measureTextWidth(m_text, m_font);
    m_segmentWidth = segmentWidthFor(m_textWidth);
    m_cycleMs = cycleMillis(m_segmentWidth, m_speed);
    // Raised before either signal, so handlers of both read the new count together with the new
    // measures.
    ++m_generation;
    emit layoutChanged();
    emit restarted();
}
