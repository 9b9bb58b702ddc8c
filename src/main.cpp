#include "app/CommandLine.h"
#include "app/TavikRivoApp.h"
#include "core/theme/AppFonts.h"
#include "core/theme/AppTheme.h"
#include "rivo_config.h"

#include <QCoroTask>
#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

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
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("tavik-rivo"));
    QGuiApplication::setOrganizationName(QStringLiteral("TavikRivo"));
    QGuiApplication::setApplicationVersion(QString::fromUtf8(RivoConfig::version));

    CommandLine commandLine;
    commandLine.process(application);

    AppFonts::load();
    AppTheme::installApplicationDefaults();

    TavikRivoApp app(commandLine.config(), commandLine.windowSize());
    bool done = false;
    std::exception_ptr failure;
    auto running = startUp(&app, &done, &failure);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (failure)
        std::rethrow_exception(failure);
    return QGuiApplication::exec();
}
