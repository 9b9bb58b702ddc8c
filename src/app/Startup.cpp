#include "app/Startup.h"

#include "app/CommandLine.h"
#include "app/FrameCostTrace.h"
#include "app/OffscreenScreen.h"
#include "app/Screenshot.h"
#include "app/ServiceWatchdog.h"
#include "app/StartTrace.h"
#include "app/TavikRivoApp.h"
#include "client/ApiException.h"
#include "client/MemoryKeyValueStore.h"
#include "client/PriceCheck.h"
#include "client/PriceRepository.h"
#include "controls/theme/AppTheme.h"
#include "platform/AppFonts.h"
#include "platform/RendererChoice.h"
#include "presentation/AppQmlModules.h"
#include "rivo_config.h"
#include "state/context/AppContext.h"

#include <QCoroTask>
#include <QCursor>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScreen>

#include <QTextStream>

#include <cstdio>
#include <exception>
#include <memory>

namespace
{
QCoro::Task<> startUp(TavikRivoApp *app, bool *done, std::exception_ptr *failure)
{
    try {
        co_await app->start();
    } catch (...) {
        *failure = std::current_exception();
    }
    *done = true;
}

QCoro::Task<> check(PriceRepository *repository, int *exitCode)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    *exitCode = co_await PriceCheck::run(repository, &out, &err);
    QCoreApplication::exit(*exitCode);
}

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("tavik-rivo"));
    QCoreApplication::setOrganizationName(QStringLiteral("TavikRivo"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(RivoConfig::version));
}

// `--help`, `--version` (both exit inside process()) and `--check`, one price fetch against the
// configured server: none of them needs a display.
int runHeadless(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    nameApplication();
    CommandLine commandLine;
    commandLine.process(application);
    if (!commandLine.checkRequested())
        return 0;
    const AppConfig config = commandLine.config();
    if (commandLine.runSettings())
        std::fprintf(stderr, "%s\n", qPrintable(commandLine.runSettings()->describe()));

    // The same context as the window's, over a store in memory: the check reads no admin token
    // and writes nothing to the device's store.
    AppContext::Options options;
    options.config = config;
    options.store = std::make_unique<MemoryKeyValueStore>();
    AppContext context(std::move(options));
    int exitCode = 1;
    auto running = check(&context.priceRepository(), &exitCode);
    QCoreApplication::exec();
    return exitCode;
}
// Picks the scene graph backend before the first Qt Quick window exists and logs the choice.
void chooseRenderer(const CommandLine &commandLine)
{
    const RendererChoice choice = RendererChoice::decide(
        commandLine.renderer(), qEnvironmentVariable("QT_QUICK_BACKEND"),
        RendererChoice::gpuDevicePresent(), &RendererChoice::probeGlRenderer);
    switch (choice.backend) {
    case RendererChoice::Backend::Software:
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        break;
    case RendererChoice::Backend::OpenGL:
        // "rhi" outranks a QT_QUICK_BACKEND from the environment.
        QQuickWindow::setSceneGraphBackend(QStringLiteral("rhi"));
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        break;
    case RendererChoice::Backend::Default:
        break;
    }
    const QByteArray loop = RendererChoice::renderLoopFor(
        choice.backend, qEnvironmentVariable("QT_QUICK_BACKEND"), qgetenv("QSG_RENDER_LOOP"));
    if (!loop.isEmpty())
        qputenv("QSG_RENDER_LOOP", loop);
    qInfo().noquote() << "tavik-rivo: renderer:"
                      << (loop.isEmpty() ? choice.reason
                                         : choice.reason + QStringLiteral(", on a render thread"));
}

QCoro::Task<> screenshot(TavikRivoApp *app, Screenshot::Request request)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int exitCode = co_await Screenshot::take(app, std::move(request), &err, &out);
    QCoreApplication::exit(exitCode);
}

// The window's first size as the command line asks it, read before the application object
// exists (Qt's own -platform option left out); the default size when none or a malformed one is
// given (the latter is reported once the application object parses the line).
QSize askedWindowSize(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if ((argument == QLatin1String("-platform") || argument == QLatin1String("--platform")) &&
            i + 1 < argc)
            ++i;
        else
            arguments << argument;
    }
    CommandLine commandLine;
    QString error;
    if (commandLine.parse(arguments, &error) && commandLine.windowSize().isValid())
        return commandLine.windowSize();
    return TavikRivoApp::defaultWindowSize;
}

// Under a systemd service of Type=notify ($NOTIFY_SOCKET set): READY=1 after the first frame and,
// with a watchdog, pings while the board draws and polls. Nothing otherwise.
std::unique_ptr<ServiceWatchdog> watchService(TavikRivoApp &app)
{
    SystemdNotifier notifier = SystemdNotifier::fromEnvironment();
    if (!notifier.isOpen())
        return nullptr;
    const auto interval = ServiceWatchdog::intervalFromEnvironment(
        QProcessEnvironment::systemEnvironment(), QCoreApplication::applicationPid());
    qunsetenv("WATCHDOG_USEC");
    qunsetenv("WATCHDOG_PID");
    const AppContext::Options defaults;
    ServiceWatchdog::Options options;
    options.pollWindow =
        ServiceWatchdog::pollWindowFor(defaults.priceTimeout, defaults.timing.retryDelay);
    auto watchdog = std::make_unique<ServiceWatchdog>(std::move(notifier), interval, options);
    if (QQuickWindow *window = app.window())
        watchdog->watchWindow(window);
    watchdog->watchPolls(&app.context().priceRepository());
    return watchdog;
}

int runWindowed(int argc, char *argv[])
{
    // On the offscreen platform the one screen gets the window's size, so that a screen that
    // goes full screen keeps the size asked for.
    OffscreenScreen offscreen;
    offscreen.prepare(argc, argv, askedWindowSize(argc, argv));
    RendererChoice::prepareDisplayConnection();
    QGuiApplication application(argc, argv);
    nameApplication();

    CommandLine commandLine;
    commandLine.process(application);
    chooseRenderer(commandLine);
    const QString screenshotFile = commandLine.screenshotFile();
    // Without a GPU behind the offscreen platform, screenshots are drawn by the software renderer.
    if (!screenshotFile.isEmpty() &&
        QGuiApplication::platformName() == QLatin1String("offscreen") &&
        qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    AppFonts::load();
    AppTheme::installApplicationDefaults();

    // The kiosk's window takes the whole screen from the start, and the mouse cursor is hidden.
    QSize windowSize = commandLine.windowSize();
    if (commandLine.kioskRequested()) {
        if (!windowSize.isValid() && QGuiApplication::primaryScreen())
            windowSize = QGuiApplication::primaryScreen()->size();
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    }
    TavikRivoApp app(commandLine.config(), windowSize);
    app.setKiosk(commandLine.kioskRequested());
    app.setReportsStatus(screenshotFile.isEmpty());
    // A shop TV's journal says once which server the board was pointed at, and by what.
    if (commandLine.kioskRequested() && commandLine.runSettings())
        std::fprintf(stderr, "%s\n", qPrintable(commandLine.runSettings()->describe()));
    bool done = false;
    std::exception_ptr failure;
    auto running = startUp(&app, &done, &failure);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (failure)
        std::rethrow_exception(failure);
    if (screenshotFile.isEmpty()) {
        StartTrace::install(app.context());
        FrameCostTrace::install(app.window());
        const std::unique_ptr<ServiceWatchdog> watchdog = watchService(app);
        return QGuiApplication::exec();
    }

    Screenshot::Request request;
    request.file = screenshotFile;
    request.route = commandLine.screenshotRoute();
    request.windowSize = app.windowSize();
    auto taking = screenshot(&app, request);
    return QGuiApplication::exec();
}
} // namespace

int Startup::run(int argc, char *argv[])
{
    try {
        if (CommandLine::runsHeadless(argc, argv))
            return runHeadless(argc, argv);
        return runWindowed(argc, argv);
    } catch (const ApiException &e) {
        std::fprintf(stderr, "tavik-rivo: cannot start: %s\n", qPrintable(e.message.simplified()));
        return 1;
    } catch (const std::exception &e) {
        // For whoever runs the program: the technical detail, not a line for the shop's staff.
        std::fprintf(stderr, "tavik-rivo: cannot start: %s\n", e.what());
        return 1;
    } catch (...) {
        std::fprintf(stderr, "tavik-rivo: cannot start: unknown failure\n");
        return 1;
    }
}
