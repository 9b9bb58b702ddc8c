#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// How one showcase price block divides the height it is given: a 36-pixel title bar, a 28-pixel
// column header, and the rest shared evenly by the rows, with the type sized to the row height.
// A block too low for any row keeps its title bar and header and shows no rows; no size is
// ever negative.
class VitrinTableSizing : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal blockHeight READ blockHeight WRITE setBlockHeight NOTIFY changed)
    Q_PROPERTY(int rowCount READ rowCount WRITE setRowCount NOTIFY changed)
    Q_PROPERTY(qreal titleBarHeight READ titleBarHeight CONSTANT)
    Q_PROPERTY(qreal headerHeight READ headerHeight CONSTANT)
    Q_PROPERTY(qreal rowHeight READ rowHeight NOTIFY changed)
    Q_PROPERTY(qreal labelSize READ labelSize NOTIFY changed)
    Q_PROPERTY(qreal priceSize READ priceSize NOTIFY changed)
    Q_PROPERTY(qreal captionSize READ captionSize NOTIFY changed)
    Q_PROPERTY(qreal arrowSize READ arrowSize NOTIFY changed)
    Q_PROPERTY(bool showsRows READ showsRows NOTIFY changed)
public:
    static constexpr qreal titleBar = 36;
    static constexpr qreal header = 28;

    struct Sizes {
        qreal rowHeight = 0;
        qreal labelSize = 0;
        qreal priceSize = 0;
        qreal captionSize = 0;
        bool showsRows = false;
    };
    static Sizes compute(qreal blockHeight, int rowCount);

    using QObject::QObject;

    qreal blockHeight() const { return m_blockHeight; }
    void setBlockHeight(qreal height);
    int rowCount() const { return m_rowCount; }
    void setRowCount(int count);

    static qreal titleBarHeight() { return titleBar; }
    static qreal headerHeight() { return header; }
    qreal rowHeight() const { return m_sizes.rowHeight; }
    qreal labelSize() const { return m_sizes.labelSize; }
    qreal priceSize() const { return m_sizes.priceSize; }
    qreal captionSize() const { return m_sizes.captionSize; }
    // The direction arrow beside a selling price.
    qreal arrowSize() const { return m_sizes.priceSize * 1.4; }
    bool showsRows() const { return m_sizes.showsRows; }

signals:
    void changed();

private:
    void update();

    qreal m_blockHeight = 0;
    int m_rowCount = 0;
    Sizes m_sizes = compute(0, 0);
};
