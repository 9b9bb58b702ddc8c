/*
 * Registers the theme's TTF files with Qt's font database, working from a fixed table of packages
 * and weights. load() takes the first search directory that exists and passes it to loadFrom(),
 * which builds each path, registers the file and collects the outcome in a Report. A file that
 * fails is noted and the loop goes on, so a partial set still yields its families.
 */
#include "platform/AppFonts.h"

#include "rivo_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

namespace
{
// Package folder, then the weight folders the views ask for (400 is the default weight).
struct FontPackage {
    const char *folder;
    const char *filePrefix;
    QStringList weights;
};

const FontPackage &package(int index)
{
    static const FontPackage packages[] = {
        {"outfit", "Outfit", {"400Regular", "500Medium", "600SemiBold", "700Bold", "800ExtraBold"}},
        {"cormorant-garamond", "CormorantGaramond", {"500Medium", "600SemiBold", "700Bold"}},
        {"jetbrains-mono",
         "JetBrainsMono",
         {"400Regular", "500Medium", "600SemiBold", "700Bold", "800ExtraBold"}},
    };
    return packages[index];
}

// Must match the number of entries in package()'s table, which is indexed without a bounds check.
constexpr int packageCount = 3;
} // namespace

QStringList AppFonts::searchDirectories()
{
    QStringList dirs;
    const QString fromEnv = qEnvironmentVariable("TAVIK_RIVO_FONTS_DIR");
    if (!fromEnv.isEmpty())
        dirs << fromEnv;
    // applicationDirPath() needs an application object, so without one these two folders are left
    // out.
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
        // Existence alone decides: a folder that lacks the fonts still ends the search, and its
        // missing files land in failedFiles.
        if (QFileInfo(dir).isDir())
            return loadFrom(dir);
    }
    return Report{};
}

AppFonts::Report AppFonts::loadFrom(const QString &directory)
{
    Report report;
    report.directory = directory;
    for (int i = 0; i < packageCount; ++i) {
        const FontPackage &p = package(i);
        for (const QString &weight : p.weights) {
            // The weight fills %3 twice, as folder and in the file name:
            // jetbrains-mono/700Bold/JetBrainsMono_700Bold.ttf.
            const QString file =
                QStringLiteral("%1/%2/%3/%4_%3.ttf")
                    .arg(directory, QLatin1String(p.folder), weight, QLatin1String(p.filePrefix));
            const int id = QFontDatabase::addApplicationFont(file);
            if (id < 0) {
                report.failedFiles << file;
                continue;
            }
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            for (const QString &family : families) {
                if (!report.families.contains(family))
                    report.families << family;
            }
        }
    }
    return report;
}
