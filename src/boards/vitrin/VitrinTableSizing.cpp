/*
 * Derives row and type sizes from a block's height and row count, recomputing them together
 * whenever either input changes.
 */
#include "boards/vitrin/VitrinTableSizing.h"

#include <QtGlobal>

// Height 464 with 10 rows leaves 400, so rows are 40 high, labels 16, prices 15.2 and captions
// 10.88.
VitrinTableSizing::Sizes VitrinTableSizing::compute(qreal blockHeight, int rowCount)
{
    const qreal rowsArea = blockHeight - titleBar - header;
    Sizes sizes;
    sizes.showsRows = rowCount > 0 && rowsArea > 0;
    sizes.rowHeight = sizes.showsRows ? rowsArea / rowCount : 0;
    sizes.labelSize = qBound<qreal>(13, sizes.rowHeight * 0.4, 22);
    sizes.priceSize = qBound<qreal>(12, sizes.rowHeight * 0.38, 21);
    sizes.captionSize = qBound<qreal>(10, sizes.labelSize * 0.68, 13);
    return sizes;
}

void VitrinTableSizing::setBlockHeight(qreal height)
{
    // The added 1 is there because qFuzzyCompare is unreliable against zero, the initial height.
    if (qFuzzyCompare(height + 1, m_blockHeight + 1))
        return;
    m_blockHeight = height;
    update();
}

void VitrinTableSizing::setRowCount(int count)
{
    if (count == m_rowCount)
        return;
    m_rowCount = count;
    update();
}

void VitrinTableSizing::update()
{
    m_sizes = compute(m_blockHeight, m_rowCount);
    emit changed();
}
