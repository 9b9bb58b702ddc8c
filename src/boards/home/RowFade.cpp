/*
 * Computes a row's fade colour from the time passed in, storing only the two end colours and the
 * start time.
 */
#include "boards/home/RowFade.h"

#include "boards/prices/MobilePriceRow.h"

#include <algorithm>
#include <cmath>

bool RowFade::retarget(const QColor &target, qint64 nowMs)
{
    if (target == m_to)
        return false;
    // Must be read before m_to and m_startMs change, because at() depends on both; a fade cut
    // short continues from its shown colour.
    m_from = at(nowMs);
    m_to = target;
    m_startMs = nowMs;
    return true;
}

QColor RowFade::at(qint64 nowMs) const
{
    if (!runningAt(nowMs))
        return m_to;
    const double t = std::clamp(double(nowMs - m_startMs) / MobilePriceRow::fadeMs, 0.0, 1.0);
    // Halfway through, a red going from 200 to 100 gives 150.
    const auto mix = [t](int from, int to) { return int(std::lround(from + (to - from) * t)); };
    return QColor(mix(m_from.red(), m_to.red()), mix(m_from.green(), m_to.green()),
                  mix(m_from.blue(), m_to.blue()), mix(m_from.alpha(), m_to.alpha()));
}

bool RowFade::runningAt(qint64 nowMs) const
{
    return m_from != m_to && nowMs - m_startMs < MobilePriceRow::fadeMs;
}
