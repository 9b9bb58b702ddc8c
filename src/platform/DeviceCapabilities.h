#pragma once

#include <QSize>
#include <QSizeF>

class QWindow;

// Decides whether a device is large enough for the showcase board: a TV, a monitor or a tablet
// qualifies (shortest side of the view at least 600 logical pixels, equality included), a phone
// does not. Pure computation over the current window; holds no state.
class DeviceCapabilities
{
public:
    static constexpr qreal tvMinShortestSide = 600;

    DeviceCapabilities() = delete;

    // For use before any screen is built: false while the application has no window, otherwise
    // supportsTvModeFromView() of the first one.
    static bool supportsTvModeAtStartup();
    // A view of `physicalSize` device pixels at `devicePixelRatio` device pixels per logical pixel.
    static bool supportsTvModeFromView(QSize physicalSize, qreal devicePixelRatio);
    static bool supportsTvModeFromView(const QWindow *window);
    // A view whose current size in logical pixels is `logicalSize`.
    static bool supportsTvMode(QSizeF logicalSize);
};
