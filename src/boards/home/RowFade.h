#pragma once

#include <QColor>
#include <QtGlobal>

// The background of one price row on its way from one colour to the next: over
// MobilePriceRow::fadeMs its red, green, blue and alpha move linearly from the colour shown when
// the target changed to the new target, as a colour animation does. The model samples it once a
// fade step, so that a flash costs a handful of frames instead of one per display refresh.
class RowFade
{
public:
    // Settled on `color`.
    explicit RowFade(const QColor &color = QColor()) : m_from(color), m_to(color) {}

    // Heads for `target` from the colour shown at `nowMs`, over a full fade. False, and nothing
    // changes, when `target` is where the fade goes already.
    bool retarget(const QColor &target, qint64 nowMs);
    // The colour at `nowMs` (the target once the fade is over).
    QColor at(qint64 nowMs) const;
    bool runningAt(qint64 nowMs) const;
    QColor target() const { return m_to; }

private:
    QColor m_from;
    QColor m_to;
    qint64 m_startMs = 0;
};
