#include "app/CommandLine.h"
#include "app/Screenshot.h"
#include "app/TavikRivoApp.h"
#include "core/theme/AppFonts.h"
#include "core/theme/AppTheme.h"
#include "data/diagnostics/PriceCheck.h"
#include "data/repositories/PriceRepository.h"
#include "data/services/MemoryKeyValueStore.h"
#include "rivo_config.h"

#include <QCoroTask>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtQml/qqmlextensionplugin.h>

#include <QTextStream>

#include <cstdio>
#include <exception>

Q_IMPORT_QML_PLUGIN(TavikRivoPlugin)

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
    int exitCode = 1;
    auto running = check(&repository, &exitCode);
    QCoreApplication::exec();
    return exitCode;
}

QCoro::Task<> screenshot(TavikRivoApp *app, Screenshot::Request request)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int exitCode = co_await Screenshot::take(app, std::move(request), &err, &out);
    QCoreApplication::exit(exitCode);
}
} // namespace

int main(int argc, char *argv[])
{
    if (CommandLine::requestsCheck(argc, argv))
        return runCheck(argc, argv);

    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("tavik-rivo"));
    QGuiApplication::setOrganizationName(QStringLiteral("TavikRivo"));
    QGuiApplication::setApplicationVersion(QString::fromUtf8(RivoConfig::version));

    CommandLine commandLine;
    commandLine.process(application);
    const QString screenshotFile = commandLine.screenshotFile();
    // Without a GPU behind the offscreen platform, screenshots are drawn by the software renderer.
    if (!screenshotFile.isEmpty() &&
        QGuiApplication::platformName() == QLatin1String("offscreen") &&
        qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    AppFonts::load();
    AppTheme::installApplicationDefaults();

    TavikRivoApp app(commandLine.config(), commandLine.windowSize());
    bool done = false;
    std::exception_ptr failure;
    auto running = startUp(&app, &done, &failure);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (failure && !screenshotFile.isEmpty()) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "tavik-rivo: --screenshot: start-up failed: %s\n", e.what());
        }
        return 1;
    }
    if (failure)
        std::rethrow_exception(failure);
    if (screenshotFile.isEmpty())
        return QGuiApplication::exec();

    Screenshot::Request request;
    request.file = screenshotFile;
    request.route = commandLine.screenshotRoute();
    request.windowSize = app.windowSize();
    auto taking = screenshot(&app, request);
    return QGuiApplication::exec();
}
