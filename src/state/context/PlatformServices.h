#pragma once

#include "platform/DisplayPower.h"
#include "platform/KeepAwake.h"
#include "platform/TvFullscreen.h"
#include "platform/UrlHandler.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

// What the screens ask of the desktop and the display: full screen for the showcase, keeping the
// display awake while it shows, turning it off while the shop is closed, and opening links
// (browser, dialler, map). The program uses the
// system's own; a test hands in recording ones.
class PlatformServices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
public:
    struct Parts {
        // Each left empty is the system's own: the application window's full screen, the
        // session's screen-saver inhibit (or X11's), the desktop's link handler.
        std::unique_ptr<WindowControl> window;
        std::unique_ptr<KeepAwake> keepAwake;
        std::unique_ptr<UrlHandler> urls;
        // The application's own X display where it has DPMS, else nothing.
        std::unique_ptr<DisplayPower> display;
    };

    explicit PlatformServices(Parts parts, QObject *parent = nullptr);
    ~PlatformServices() override;

    TvFullscreen &fullscreen() { return m_fullscreen; }
    KeepAwake &keepAwake() { return *m_keepAwake; }
    UrlHandler &urls() { return *m_urls; }
    DisplayPower &display() { return *m_display; }

private:
    TvFullscreen m_fullscreen;
    std::unique_ptr<KeepAwake> m_keepAwake;
    std::unique_ptr<UrlHandler> m_urls;
    std::unique_ptr<DisplayPower> m_display;
};
