/*
 * Starts the program either as a windowed app or, on request, as a console check that fetches
 * prices once and returns an exit code. In the windowed case the renderer is chosen first, then
 * fonts and theme are set, and events are pumped by hand until the asynchronous start has
 * finished. Only then does the normal event loop take over.
 */
#include "app/CommandLine.h"
#include "app/StartTrace.h"
#include "app/TavikRivoApp.h"
#include "core/theme/AppFonts.h"
#include "core/utils/RendererChoice.h"
#include "data/diagnostics/PriceCheck.h"
#include "data/repositories/PriceRepository.h"
#include "data/services/MemoryKeyValueStore.h"
#include "presentation/theme/AppTheme.h"
#include "rivo_config.h"

#include <QCoroTask>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <QTextStream>

#include <cstdio>
#include <exception>

// Refers to the statically linked QML plugin, so that the linker keeps it and its types can be
// found.
Q_IMPORT_QML_PLUGIN(TavikRivoPlugin)

namespace
{
// The pointers lead to locals of main, which must stay alive until done is set. The exception is
// stored rather than thrown so that the waiting loop still ends, and done is set last, after the
// failure is in place.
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
    // Both streams live in the coroutine across the wait and write out their buffers when it ends.
    QTextStream out(stdout);
    QTextStream err(stderr);
    *exitCode = co_await PriceCheck::run(repository, &out, &err);
    QCoreApplication::exit(*exitCode);
}

// `tavik-rivo --check`: one price fetch against the configured server, without a display.
int runCheck(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavik-rivo"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(RivoConfig::version));
    CommandLine commandLine;
    commandLine.process(application);
    const AppConfig config = commandLine.config();

    // The check reads no admin token and writes nothing to the device's store.
    MemoryKeyValueStore store;
    PriceRepository repository(ApiService::Options{config.apiBase, config.appKey}, store);
    // Stays 1, a failure, if the event loop ends before the check has delivered its result.
    int exitCode = 1;
    auto running = check(&repository, &exitCode);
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
    qInfo().noquote() << "tavik-rivo: renderer:" << choice.reason;
}
} // namespace

int main(int argc, char *argv[])
{
    // Decided before any application object exists, because the check uses QCoreApplication and
    // QGuiApplication would need a display.
    if (CommandLine::requestsCheck(argc, argv))
        return runCheck(argc, argv);

    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("tavik-rivo"));
    QGuiApplication::setOrganizationName(QStringLiteral("TavikRivo"));
    QGuiApplication::setApplicationVersion(QString::fromUtf8(RivoConfig::version));

    CommandLine commandLine;
    commandLine.process(application);
    chooseRenderer(commandLine);

    AppFonts::load();
    AppTheme::installApplicationDefaults();

    TavikRivoApp app(commandLine.config(), commandLine.windowSize());
    bool done = false;
    std::exception_ptr failure;
    auto running = startUp(&app, &done, &failure);
    // Sleeps until events arrive instead of spinning; the start needs this pumping to make
    // progress while it waits.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // A failed start leaves main here, before the trace and the main event loop.
    if (failure)
        std::rethrow_exception(failure);
    StartTrace::install(app.scope());
    return QGuiApplication::exec();
}
