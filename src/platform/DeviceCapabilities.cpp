/*
 * Reduces each question to a logical size and compares its shorter side with tvMinShortestSide,
 * going from first window to pixel size to logical size.
 */
#include "platform/DeviceCapabilities.h"

#include "platform/GuiApplication.h"

#include <QGuiApplication>
#include <QWindow>

bool DeviceCapabilities::supportsTvModeAtStartup()
{
    if (!runningGuiApplication())
        return false;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    if (windows.isEmpty())
        return false;
    return supportsTvModeFromView(windows.first());
}

bool DeviceCapabilities::supportsTvModeFromView(QSize physicalSize, qreal devicePixelRatio)
{
    if (devicePixelRatio <= 0)
        return false;
    return supportsTvMode(QSizeF(physicalSize) / devicePixelRatio);
}

bool DeviceCapabilities::supportsTvModeFromView(const QWindow *window)
{
    if (!window)
        return false;
    // QWindow sizes are already logical, so the ratio cancels out: 960x540 at 2 becomes 1920x1080,
    // then 960x540 again, and 540 fails.
    const qreal ratio = window->devicePixelRatio();
    return supportsTvModeFromView(window->size() * ratio, ratio);
}

bool DeviceCapabilities::supportsTvMode(QSizeF logicalSize)
{
    return qMin(logicalSize.width(), logicalSize.height()) >= tvMinShortestSide;
}
