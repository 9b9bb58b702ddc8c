#pragma once

#include <QFont>
#include <QObject>
#include <QSGRendererInterface>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The motion of the showcase's scrolling line. The text is measured once per change of text;
// the view lays it out twice, one copy after the other, and each frame only shifts that row
// left by progress × segmentWidth (progress runs from 0 to 1 once per cycle, then starts again
// at 0, where the second copy stands exactly where the first began). A cycle lasts
// segmentWidth ÷ speed seconds, kept between 15 and 180. Setting the same text again changes
// nothing; a new text starts a new cycle from the beginning. Sizes are in pixels of the font's
// pixel size, so the platform's text scale changes neither the size nor the speed.
class VitrinTickerModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font NOTIFY layoutChanged)
    Q_PROPERTY(qreal fontSize READ fontSize WRITE setFontSize NOTIFY layoutChanged)
    Q_PROPERTY(qreal speed READ speed WRITE setSpeed NOTIFY layoutChanged)
    Q_PROPERTY(qreal textWidth READ textWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal segmentWidth READ segmentWidth NOTIFY layoutChanged)
    // Where a copy of the text starts in its segment.
    Q_PROPERTY(qreal textMargin READ textMargin CONSTANT)
    Q_PROPERTY(int cycleMs READ cycleMs NOTIFY layoutChanged)
    Q_PROPERTY(bool moving READ moving NOTIFY layoutChanged)
    // Counts the cycles started from the beginning; the view restarts its motion when it changes.
    Q_PROPERTY(int generation READ generation NOTIFY restarted)
    // Whether the row moves on the scene graph's render thread (an animator) rather than with
    // an animation of the GUI thread (movesOnRenderThreadFor the running scene graph).
    Q_PROPERTY(bool movesOnRenderThread READ movesOnRenderThread CONSTANT)
public:
    static constexpr qreal margin = 20;
    static constexpr qreal gap = 48;
    static constexpr qreal minCycleSeconds = 15;
    static constexpr qreal maxCycleSeconds = 180;

    // One copy of the text with its margins and the gap to the next copy.
    static qreal segmentWidthFor(qreal textWidth);
    // Whole milliseconds of one cycle; 0 when there is nothing to move.
    static int cycleMillis(qreal segmentWidth, qreal speed);
    // The body font at the pixel size, weight 600, as the ticker draws it.
    static QFont tickerFont(qreal pixelSize);
    // The width of the text on one line in that font; 0 for the empty text.
    static qreal measureTextWidth(const QString &text, const QFont &font);
    // Whether the row can move on the render thread for the graphics API and QSG_RENDER_LOOP
    // value: with OpenGL (threaded or not, frames follow the display) and with the software
    // renderer on its threaded loop it keeps the display's pace whatever the GUI thread does.
    // Qt's basic software loop draws an animator's next frame as soon as it can (some 190
    // frames a second), so there the row moves with a GUI animation at the animation timer's
    // pace.
    static bool movesOnRenderThreadFor(QSGRendererInterface::GraphicsApi api,
                                       const QByteArray &renderLoop);

    explicit VitrinTickerModel(QObject *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    qreal fontSize() const { return m_fontSize; }
    void setFontSize(qreal size);
    qreal speed() const { return m_speed; }
    void setSpeed(qreal speed);

    qreal textWidth() const { return m_textWidth; }
    qreal segmentWidth() const { return m_segmentWidth; }
    static constexpr qreal textMargin() { return margin; }
    int cycleMs() const { return m_cycleMs; }
    bool moving() const { return m_segmentWidth > 0; }
    int generation() const { return m_generation; }
    bool movesOnRenderThread() const;

signals:
    void textChanged();
    void layoutChanged();
    void restarted();

private:
    void applyText();

    QString m_text;
    qreal m_fontSize = 14;
    qreal m_speed = 46;
    QFont m_font;
    qreal m_textWidth = 0;
    qreal m_segmentWidth = 0;
    int m_cycleMs = 0;
    int m_generation = 0;
};
