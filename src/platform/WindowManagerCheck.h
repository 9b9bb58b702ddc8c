#pragma once

#include <QWindow>

// Whether the desktop puts a window into full screen when asked. On X11 that is the window
// manager's job (_NET_WM_STATE_FULLSCREEN); a bare X session (a TV box started with xinit or a
// kiosk session) has none, and a full-screen request changes nothing there. Everywhere else
// (Wayland, the offscreen platform, a build without X11 support) the platform does it.
class WindowManagerCheck
{
public:
    // False only on X11 when no live window manager announces full-screen state on the root
    // window of `window`'s screen: then the program must cover the screen itself.
    static bool offersFullScreen(QWindow *window);
};
