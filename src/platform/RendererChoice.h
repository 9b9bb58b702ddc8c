#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>

// Which Qt Quick scene graph backend the board runs on. On a machine whose OpenGL is a software
// rasterizer (Mesa llvmpipe, softpipe, swrast, Apple's "Software Rasterizer") the OpenGL backend
// costs several times the CPU and memory of Qt Quick's own software renderer for the same
// picture, so the board takes the software renderer there. An explicit choice always wins:
// `--renderer software|opengl` first, then QT_QUICK_BACKEND. On Linux a machine without a GPU
// device node (no DRM render node, no NVIDIA control device) can only have a software
// rasterizer; it is not probed, since loading the rasterizer alone costs tens of megabytes and
// a few hundred milliseconds.
class RendererChoice
{
public:
    enum class Backend {
        Default,  // leave Qt's default (OpenGL through the RHI on a desktop)
        Software, // Qt Quick's software renderer
        OpenGL,   // the RHI on OpenGL, forced
    };

    Backend backend = Backend::Default;
    // One line for the log: the choice and what it rests on.
    QString reason;

    // `option`: the --renderer value ("software", "opengl" or empty); `environment`: the value of
    // QT_QUICK_BACKEND (empty when unset); `gpuDevice`: whether the machine has a GPU device;
    // `glRenderer`: asked only when none of these decides, returns the OpenGL renderer string, or
    // an empty text when no OpenGL context can be made.
    static RendererChoice decide(const QString &option, const QString &environment, bool gpuDevice,
                                 const std::function<QString()> &glRenderer);

    // Whether the machine has a device a hardware OpenGL driver could use (always true outside
    // Linux, where the renderer string alone tells).
    static bool gpuDevicePresent();

    // Whether an OpenGL renderer string names a software rasterizer.
    static bool isSoftwareRasterizer(QStringView glRenderer);

    // The renderer string of a throwaway OpenGL context on an offscreen surface; empty when the
    // platform offers no OpenGL. Needs a QGuiApplication; call before any Qt Quick window exists.
    static QString probeGlRenderer();

    // Whether `value` is an accepted --renderer value.
    static bool isValidOption(const QString &value);

    // The render loop to ask Qt for (QSG_RENDER_LOOP), or an empty value to leave Qt's own:
    // "threaded" when the board draws with the software renderer (`backend`, or QT_QUICK_BACKEND
    // `environment` "software") and `renderLoop`, the variable's value, names no loop. On a
    // thread of its own the software renderer draws at the display's pace while the GUI thread
    // lays out a price update or the clock, and what moves on that thread (the showcase's
    // scrolling line) never waits for them; on Qt's basic loop both share one thread.
    static QByteArray renderLoopFor(Backend backend, const QString &environment,
                                    const QByteArray &renderLoop);

    // Before the application object exists: window contents drawn on the CPU reach the X server
    // through its socket rather than through shared memory (QT_XCB_NO_MITSHM, unless set). With
    // shared memory every frame first waits for the server to finish reading the last one, a
    // round trip that on a busy or virtual machine took a few milliseconds per frame and made
    // the scrolling line late; the socket takes a frame's changed band (a few hundred kilobytes)
    // without waiting. OpenGL windows do not use it.
    static void prepareDisplayConnection();
};
