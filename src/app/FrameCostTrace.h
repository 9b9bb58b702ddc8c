#pragma once

class QQuickWindow;

// Frame-cost diagnostic for the showcase benchmark: when TAVIK_RIVO_FRAME_COST is set, prints one
// line per frame of the window on standard error,
//   "frame-cost t_us=T sync_us=S render_us=R swap_us=W mono_us=M"
// T: microseconds since install() when the frame was presented; S, R and W: the time the scene
// graph spent synchronising with the items, rendering, and presenting (the software renderer's
// copy to the screen, or the swap); M: the same moment on the system's monotonic clock, so that
// another process's timestamps (the benchmark's timing probe) can be set beside the frames. The
// timestamps are taken on the thread that renders, so the figures hold for the software
// renderer's GUI thread and the threaded OpenGL loop alike.
// Does nothing without the variable: no connection is made.
class FrameCostTrace
{
public:
    FrameCostTrace() = delete;

    // Call once the root view is loaded.
    static void install(QQuickWindow *window);
};
