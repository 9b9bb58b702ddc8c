/*
 * Measures the stages of a window's frames and prints them to standard error. Four scene graph
 * signals each store a time in a shared set of marks, and frameSwapped, the last signal of a
 * frame, computes the differences, prints them and clears the marks for the next frame.
 */
#include "app/FrameCostTrace.h"

#include <QElapsedTimer>
#include <QQuickWindow>

#include <chrono>
#include <cstdio>
#include <memory>

namespace
{
// Nanosecond marks of one frame, read and written only on the thread that renders.
struct FrameMarks {
    QElapsedTimer clock;
    // -1 means that the stage has not been reached in the current frame.
    qint64 syncStart = -1;
    qint64 syncEnd = -1;
    qint64 renderStart = -1;
    qint64 renderEnd = -1;
};
} // namespace

void FrameCostTrace::install(QQuickWindow *window)
{
    if (!window || qEnvironmentVariableIsEmpty("TAVIK_RIVO_FRAME_COST"))
        return;
    // Each connected lambda holds a share, so the marks live as long as the connections to the
    // window do.
    auto marks = std::make_shared<FrameMarks>();
    marks->clock.start();
    const auto mark = [marks](qint64 FrameMarks::*field) {
        return [marks, field] { (*marks).*field = marks->clock.nsecsElapsed(); };
    };
    // A direct connection runs in the emitting thread at that moment; a queued one would measure
    // the wait in the event loop as well.
    QObject::connect(window, &QQuickWindow::beforeSynchronizing, window,
                     mark(&FrameMarks::syncStart), Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::afterSynchronizing, window, mark(&FrameMarks::syncEnd),
                     Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::beforeRendering, window, mark(&FrameMarks::renderStart),
                     Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::afterRendering, window, mark(&FrameMarks::renderEnd),
                     Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [marks] {
            const qint64 now = marks->clock.nsecsElapsed();
            const auto monotonic = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
            FrameMarks &m = *marks;
            // A frame the render thread draws on its own (an animator moved) has no
            // synchronisation: it counts 0. A frame whose marks are incomplete (the first one
            // after install) is left out.
            const bool synced = m.syncStart >= 0 && m.syncEnd >= m.syncStart;
            const qint64 syncNs = synced ? m.syncEnd - m.syncStart : 0;
            // Marks must be in order. With sync at 100 to 300 µs, rendering at 350 to 900 and the
            // swap at 1000, the line gives sync 200, render 550 and swap 100.
            if ((synced || m.syncStart < 0) && m.renderStart >= (synced ? m.syncEnd : 0) &&
                m.renderEnd >= m.renderStart && now >= m.renderEnd)
                std::fprintf(stderr,
                             "frame-cost t_us=%lld sync_us=%lld render_us=%lld swap_us=%lld "
                             "mono_us=%lld\n",
                             now / 1000, syncNs / 1000, (m.renderEnd - m.renderStart) / 1000,
                             (now - m.renderEnd) / 1000, qint64(monotonic.count()));
            // Without this, a frame with no synchronisation would be judged by the marks of an
            // earlier one.
            m.syncStart = m.syncEnd = m.renderStart = m.renderEnd = -1;
        },
        Qt::DirectConnection);
}
