#include "core/utils/AppConfig.h"
#include "rivo_config.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("tavik-rivo"));
    QGuiApplication::setOrganizationName(QStringLiteral("TavikRivo"));
    QGuiApplication::setApplicationVersion(QString::fromUtf8(RivoConfig::version));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tavik Rivo - kuyumcu canli fiyat panosu"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption apiBase(QStringLiteral("api-base"),
                                     QStringLiteral("Store server base URL (ends in /api)."),
                                     QStringLiteral("url"));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Directory of the local settings store."),
                                     QStringLiteral("dir"));
    parser.addOption(apiBase);
    parser.addOption(dataDir);
    parser.process(app);

    AppConfig config = AppConfig::fromEnvironment();
    if (parser.isSet(apiBase))
        config.apiBase = parser.value(apiBase);
    if (parser.isSet(dataDir))
        config.dataDir = parser.value(dataDir);

    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/TavikRivo/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return QGuiApplication::exec();
}
