/*
 * Builds an ordered list of font folders, registers the configured files from the first one that
 * exists and reports what loaded. The choice rests on the folder alone: files missing there are
 * reported as failed, not looked for in later folders.
 */
#include "platform/AppFonts.h"

#include "rivo_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

QStringList AppFonts::searchDirectories()
{
    QStringList dirs;
    const QString fromEnv = qEnvironmentVariable("TAVIK_RIVO_FONTS_DIR");
    if (!fromEnv.isEmpty())
        dirs << fromEnv;
    // applicationDirPath() needs the application object; without one it returns an empty text, and
    // the first entry would become "/fonts".
    if (QCoreApplication::instance()) {
        const QString appDir = QCoreApplication::applicationDirPath();
        dirs << appDir + QStringLiteral("/fonts")
             << QDir::cleanPath(appDir + QStringLiteral("/../share/tavik-rivo/fonts"));
    }
    dirs << QString::fromUtf8(RivoConfig::fontsDir);
    return dirs;
}

AppFonts::Report AppFonts::load()
{
    const QStringList dirs = searchDirectories();
    for (const QString &dir : dirs) {
        if (QFileInfo(dir).isDir())
            return loadFrom(dir);
    }
    return Report{};
}

AppFonts::Report AppFonts::loadFrom(const QString &directory)
{
    Report report;
    report.directory = directory;
    for (const char *name : RivoConfig::fontFiles) {
        const QString file = directory + QLatin1Char('/') + QString::fromUtf8(name);
        const int id = QFontDatabase::addApplicationFont(file);
        if (id < 0) {
            report.failedFiles << file;
            continue;
        }
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        for (const QString &family : families) {
            // Several files, such as the weights of one typeface, can give the same family name.
            if (!report.families.contains(family))
                report.families << family;
        }
    }
    return report;
}
