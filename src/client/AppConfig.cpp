/*
 * Builds the settings from compiled-in values and picks the data folder, where the environment
 * variable beats the platform's location.
 */
#include "client/AppConfig.h"

#include "rivo_config.h"

#include <QDir>
#include <QStandardPaths>

AppConfig AppConfig::fromEnvironment()
{
    AppConfig config;
    config.apiBase = QString::fromUtf8(RivoConfig::apiBase);
    config.appKey = QString::fromUtf8(RivoConfig::appKey);
    config.dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Left empty, the folder would make storeFilePath() give a path relative to the working
    // directory.
    if (config.dataDir.isEmpty())
        config.dataDir = QDir::homePath() + QStringLiteral("/.local/share/tavik-rivo");

    const QString dataDir = qEnvironmentVariable("TAVIK_RIVO_DATA_DIR");
    // Unset and set-but-empty look the same here; both keep the folder chosen above.
    if (!dataDir.isEmpty())
        config.dataDir = dataDir;
    return config;
}

QString AppConfig::userAgent()
{
    return QStringLiteral("TavikRivo/%1 (%2)")
        .arg(QString::fromUtf8(RivoConfig::version), QString::fromUtf8(RivoConfig::toolkitName));
}

QString AppConfig::storeFilePath() const
{
    return QDir(dataDir).filePath(QStringLiteral("tavik-rivo.ini"));
}
