/*
 * Chooses the rendering backend and words the reason for it. decide() goes from explicit wishes to
 * measured facts: the option, the environment, the GPU device, then the OpenGL renderer's name.
 * gpuDevicePresent() and probeGlRenderer() can supply those facts, and since decide() takes them
 * as arguments it touches no hardware itself. renderLoopFor() and prepareDisplayConnection() deal
 * with related environment settings.
 */
#include "platform/RendererChoice.h"

#include <QDir>
#include <QFileInfo>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <array>

namespace
{
constexpr auto softwareOption = QLatin1StringView("software");
constexpr auto openGlOption = QLatin1StringView("opengl");
} // namespace

RendererChoice RendererChoice::decide(const QString &option, const QString &environment,
                                      bool gpuDevice, const std::function<QString()> &glRenderer)
{
    if (option == softwareOption)
        return {Backend::Software, QStringLiteral("software (--renderer software)")};
    if (option == openGlOption)
        return {Backend::OpenGL, QStringLiteral("OpenGL (--renderer opengl)")};
    // Default leaves the named backend in force instead of overriding it.
    if (!environment.isEmpty())
        return {Backend::Default, QStringLiteral("QT_QUICK_BACKEND=%1").arg(environment)};

    if (!gpuDevice)
        return {Backend::Software, QStringLiteral("software (no GPU device, OpenGL could only be a "
                                                  "software rasterizer)")};

    // The probe is passed as a function so that it runs only when nothing earlier has decided; an
    // empty function counts as no OpenGL context.
    const QString renderer = glRenderer ? glRenderer() : QString();
    if (renderer.isEmpty())
        return {Backend::Software, QStringLiteral("software (no OpenGL context)")};
    if (isSoftwareRasterizer(renderer))
        return {
            Backend::Software,
            QStringLiteral("software (OpenGL is the software rasterizer \"%1\")").arg(renderer)};
    return {Backend::Default, QStringLiteral("default (OpenGL renderer \"%1\")").arg(renderer)};
}

bool RendererChoice::isSoftwareRasterizer(QStringView glRenderer)
{
    // Matched as substrings, because the renderer text often carries details after the name.
    static constexpr std::array<QLatin1StringView, 4> names{
        QLatin1StringView("llvmpipe"), QLatin1StringView("softpipe"), QLatin1StringView("swrast"),
        QLatin1StringView("Software Rasterizer")};
    for (const QLatin1StringView name : names)
        if (glRenderer.contains(name, Qt::CaseInsensitive))
            return true;
    return false;
}

bool RendererChoice::gpuDevicePresent()
{
#ifdef Q_OS_LINUX
    const QDir dri(QStringLiteral("/dev/dri"));
    // QDir::System is needed because device nodes are not regular files and would otherwise be
    // left out of the listing.
    return !dri.entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty() ||
           QFileInfo::exists(QStringLiteral("/dev/nvidiactl"));
#else
    return true;
#endif
}

QString RendererChoice::probeGlRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    // The surface takes the format the context really got, as makeCurrent() needs the two to be
    // compatible.
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    const auto *text =
        reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    // Copied while the context is current, since the text belongs to OpenGL.
    QString renderer = text ? QString::fromLatin1(text) : QString();
    context.doneCurrent();
    return renderer;
}

bool RendererChoice::isValidOption(const QString &value)
{
    return value == softwareOption || value == openGlOption;
}

QByteArray RendererChoice::renderLoopFor(Backend backend, const QString &environment,
                                         const QByteArray &renderLoop)
{
    const bool software = backend == Backend::Software ||
                          (backend == Backend::Default && environment == softwareOption);
    // Empty means nothing to set, so a render loop already chosen wins: Default with environment
    // "software" gives "threaded" if `renderLoop` is empty, but nothing if it is "basic".
    return software && renderLoop.isEmpty() ? QByteArrayLiteral("threaded") : QByteArray();
}

void RendererChoice::prepareDisplayConnection()
{
    // Call before the QGuiApplication is created, because Qt's xcb plugin reads the variable when
    // it connects; a value already set is kept.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}
