/*
 * Draws a line of text into images on the GUI thread and lets the render thread scroll them as
 * textures. A new layout, colour or background goes through redraw() to updatePolish(), which
 * fills m_tiles; updatePaintNode(), called while the GUI thread is blocked, turns them into a
 * StripNode. From then on the node's preprocess() computes the place from its clock and requests
 * the next frame. m_tilesReady and m_restart carry the pending work from one thread to the other.
 */
#include "controls/items/TickerStrip.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QMatrix4x4>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QSGTransformNode>

#include <cmath>

namespace
{
// The row on the render thread: a transform node over the tiles of two copies of the segment.
// It owns the textures; every frame (preprocess) it moves itself to where the clock says and
// asks the window for the next frame.
class StripNode : public QSGTransformNode
{
public:
    // Without UsePreprocess the scene graph would not call preprocess(), and the row would stand
    // still.
    explicit StripNode(QQuickWindow *window) : m_window(window) { setFlag(UsePreprocess); }
    StripNode(const StripNode &) = delete;
    StripNode &operator=(const StripNode &) = delete;
    ~StripNode() override { clear(); }

    void setTiles(const std::vector<std::array<QImage, TickerStrip::phases>> &tiles,
                  int segmentWidth)
    {
        clear();
        m_segmentWidth = segmentWidth;
        m_phase = 0;
        for (const auto &phases : tiles) {
            std::array<QSGTexture *, TickerStrip::phases> textures{};
            for (int phase = 0; phase < TickerStrip::phases; ++phase)
                textures[phase] = m_window->createTextureFromImage(phases[phase]);
            m_textures.push_back(textures);
        }
        // The row moves left by up to one segment, and the second copy fills the space that opens
        // on the right. After a full segment it stands where the first began, so the jump back to
        // the start does not show.
        for (int copy = 0; copy < 2; ++copy) {
            qreal x = copy * segmentWidth;
            for (std::size_t tile = 0; tile < tiles.size(); ++tile) {
                const QSize size = tiles[tile][0].size();
                QSGImageNode *node = m_window->createImageNode();
                node->setTexture(m_textures[tile][0]);
                // Both copies show the same texture, so neither node may delete it; clear() does.
                node->setOwnsTexture(false);
                node->setFiltering(QSGTexture::Nearest);
                node->setRect(QRectF(x, 0, size.width(), size.height()));
                appendChildNode(node);
                m_nodes.push_back({node, tile});
                x += size.width();
            }
        }
    }

    void restart(int cycleMs)
    {
        m_cycleMs = cycleMs;
        m_clock.start();
    }

    void preprocess() override
    {
        // Leaving here requests no further frame: the row rests until restart() brings a positive
        // cycle.
        if (m_nodes.empty() || m_cycleMs <= 0)
            return;
        // Taken from elapsed time, not from a step per frame, so a dropped frame does not slow the
        // motion.
        const TickerStrip::Position at =
            TickerStrip::positionAt(m_clock.elapsed(), m_cycleMs, m_segmentWidth);
        if (at.phase != m_phase) {
            m_phase = at.phase;
            for (const Tile &tile : m_nodes)
                tile.node->setTexture(m_textures[tile.index][m_phase]);
        }
        QMatrix4x4 shift;
        shift.translate(at.pixels, 0);
        setMatrix(shift);
        m_window->update(); // the next frame, on this thread
    }

private:
    struct Tile {
        QSGImageNode *node;
        std::size_t index;
    };

    void clear()
    {
        // The nodes go first, as they still point at the textures deleted below.
        while (QSGNode *child = firstChild()) {
            removeChildNode(child);
            delete child;
        }
        m_nodes.clear();
        for (const auto &textures : m_textures)
            for (QSGTexture *texture : textures)
                delete texture;
        m_textures.clear();
    }

    QQuickWindow *m_window;
    std::vector<std::array<QSGTexture *, TickerStrip::phases>> m_textures;
    std::vector<Tile> m_nodes;
    QElapsedTimer m_clock;
    int m_cycleMs = 0;
    int m_segmentWidth = 0;
    int m_phase = 0;
};
} // namespace

TickerStrip::Position TickerStrip::positionAt(qint64 elapsedMs, int cycleMs, int segmentWidth)
{
    if (cycleMs <= 0 || segmentWidth <= 0)
        return {};
    // With a cycle of 10000 ms and a width of 800, 2505 ms gives left = 200.4, which is 801.6
    // quarters, rounded up to 802. That yields pixels = -201 and phase = 2, so the row stands at
    // -200.5. The 1e-9 keeps a floating-point error from pushing an exact quarter up to the next
    // one.
    const qreal left = qreal(elapsedMs % cycleMs) * segmentWidth / cycleMs;
    // The nearest quarter pixel at or left of the exact place: -left = pixels + phase / phases.
    const auto quarters = qint64(std::ceil(left * phases - 1e-9));
    const qint64 pixels = -((quarters + phases - 1) / phases);
    return {int(pixels), int(-pixels * phases - quarters)};
}

std::vector<QImage> TickerStrip::drawTiles(const QString &text, const QFont &font, QColor color,
                                           QColor background, int segmentWidth, qreal margin,
                                           int height, int phase)
{
    std::vector<QImage> tiles;
    if (segmentWidth <= 0 || height <= 0)
        return tiles;
    const QFontMetricsF metrics(font);
    const qreal baseline = std::round((height - metrics.height()) / 2) + metrics.ascent();
    const QImage::Format format =
        background.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    // A segment of 2500 pixels gives tiles of 1024, 1024 and 452. The whole text is drawn into
    // each tile, moved left by the tile's offset, and the image's edges cut out its share.
    for (int left = 0; left < segmentWidth; left += tileWidth) {
        QImage tile(qMin(tileWidth, segmentWidth - left), height, format);
        tile.fill(background);
        QPainter painter(&tile);
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(QPointF(margin + qreal(phase) / phases - left, baseline), text);
        painter.end();
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

TickerStrip::TickerStrip(QQuickItem *parent) : QQuickItem(parent)
{
    // Without this flag updatePaintNode() is not called.
    setFlag(ItemHasContents);
}

void TickerStrip::setModel(VitrinTickerModel *model)
{
    if (model == m_model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        connect(m_model, &VitrinTickerModel::layoutChanged, this, &TickerStrip::redraw);
        connect(m_model, &VitrinTickerModel::restarted, this, &TickerStrip::restart);
    }
    emit modelChanged();
    redraw();
    restart();
}

void TickerStrip::setColor(QColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    redraw();
}

void TickerStrip::setBackground(QColor background)
{
    if (background == m_background)
        return;
    m_background = background;
    emit backgroundChanged();
    redraw();
}

int TickerStrip::segmentWidth() const
{
    // Rounded up to whole pixels, so that the second copy starts on a pixel boundary.
    return m_model ? int(std::ceil(m_model->segmentWidth())) : 0;
}

void TickerStrip::redraw()
{
    // The line's height follows its font; the tiles are drawn while polishing, on this thread.
    if (m_model)
        setImplicitHeight(std::ceil(QFontMetricsF(m_model->font()).height()));
    polish();
}

void TickerStrip::restart()
{
    m_restart = true;
    update();
}

void TickerStrip::updatePolish()
{
    m_tiles.clear();
    const int segment = segmentWidth();
    const int lineHeight = int(std::ceil(height()));
    // When nothing is to move, m_tiles stays empty but still counts as ready, which makes
    // updatePaintNode() remove the node.
    if (m_model && m_model->moving() && segment > 0 && lineHeight > 0) {
        for (int phase = 0; phase < phases; ++phase) {
            std::vector<QImage> drawn =
                drawTiles(m_model->text(), m_model->font(), m_color, m_background, segment,
                          m_model->textMargin(), lineHeight, phase);
            // The number of tiles depends on the segment width alone, so later phases keep the
            // size and the images already stored.
            m_tiles.resize(drawn.size());
            for (std::size_t tile = 0; tile < drawn.size(); ++tile)
                m_tiles[tile][phase] = std::move(drawn[tile]);
        }
    }
    m_tilesReady = true;
    m_restart = true;
    update();
}

QSGNode *TickerStrip::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<StripNode *>(old);
    if (m_tilesReady) {
        m_tilesReady = false;
        if (m_tiles.empty()) {
            delete node;
            return nullptr;
        }
        if (!node)
            node = new StripNode(window());
        node->setTiles(m_tiles, segmentWidth());
        m_tiles.clear(); // the textures hold their own copies
    }
    // m_restart stays set while there is no node, so a restart requested before the first tiles
    // takes effect once they arrive.
    if (node && m_restart && m_model) {
        m_restart = false;
        node->restart(m_model->cycleMs());
        // Resetting the clock changes nothing the scene graph can see; the mark tells it that the
        // node needs a new frame.
        node->markDirty(QSGNode::DirtyMatrix);
    }
    return node;
}
