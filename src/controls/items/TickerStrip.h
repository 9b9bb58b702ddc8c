#pragma once

#include "controls/items/VitrinTickerModel.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <vector>

// The moving row of the showcase's scrolling line where the scene graph's render thread follows
// the display (VitrinTickerModel::movesOnRenderThread), moved by that thread alone. One segment
// of the line (the text with its margins and the gap before the next copy) is drawn once per
// change into opaque images on `background`, in tiles at most tileWidth wide, once for each
// quarter pixel the text can stand between two pixels (the way Qt places glyphs); two copies
// of the segment follow each other. Each frame the render thread picks the tiles of the phase,
// shifts them by whole pixels and asks for its next frame: the GUI thread takes no part in the
// motion, and a frame draws images instead of glyphs.
class TickerStrip : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(VitrinTickerModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY backgroundChanged)
public:
    static constexpr int phases = 4;
    static constexpr int tileWidth = 1024;

    // Where the row stands `elapsedMs` into its motion: the segment's left edge is
    // `pixels + phase / phases` pixels right of the item's (0 or less).
    struct Position {
        int pixels = 0;
        int phase = 0;
        bool operator==(const Position &) const = default;
    };
    static Position positionAt(qint64 elapsedMs, int cycleMs, int segmentWidth);

    // The tiles of one segment `segmentWidth` wide and `height` high for one phase: `text` in
    // `font` and `color` from `margin + phase / phases`, its line vertically centred, on
    // `background`.
    static std::vector<QImage> drawTiles(const QString &text, const QFont &font, QColor color,
                                         QColor background, int segmentWidth, qreal margin,
                                         int height, int phase);

    explicit TickerStrip(QQuickItem *parent = nullptr);

    VitrinTickerModel *model() const { return m_model; }
    void setModel(VitrinTickerModel *model);
    QColor color() const { return m_color; }
    void setColor(QColor color);
    QColor background() const { return m_background; }
    void setBackground(QColor background);

signals:
    void modelChanged();
    void colorChanged();
    void backgroundChanged();

protected:
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;

private:
    void redraw();
    void restart();
    int segmentWidth() const;

    QPointer<VitrinTickerModel> m_model;
    QColor m_color = Qt::white;
    QColor m_background = Qt::black;
    // Drawn on the GUI thread while polishing, handed to the render thread at the next
    // synchronisation: tiles[tile][phase].
    std::vector<std::array<QImage, phases>> m_tiles;
    bool m_tilesReady = false;
    bool m_restart = false;
};
