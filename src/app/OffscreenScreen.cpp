/*
 * Gives Qt's offscreen platform a screen of a chosen size by writing a JSON configuration file and
 * naming it in the platform string. prepare() finds that string in the arguments or the
 * environment and puts the extended one back in the same place. It has to run before the
 * application object is created, since Qt reads the platform then.
 */
#include "app/OffscreenScreen.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

namespace
{
const QString kOffscreen = QStringLiteral("offscreen");
const QString kConfigFile = QStringLiteral("configfile=");

bool isPlatformOption(const char *argument)
{
    return std::strcmp(argument, "-platform") == 0 || std::strcmp(argument, "--platform") == 0;
}
} // namespace

// "offscreen" applies; "xcb" does not, nor does "offscreen:configfile=/a.json", whose own file is
// kept.
bool OffscreenScreen::applies(const QString &platform)
{
    const QStringList parts = platform.split(QLatin1Char(':'));
    if (parts.first() != kOffscreen)
        return false;
    for (const QString &part : parts.mid(1)) {
        if (part.startsWith(kConfigFile))
            return false;
    }
    return true;
}

QString OffscreenScreen::withConfigFile(const QString &platform, const QString &configFile)
{
    return applies(platform) ? platform + QLatin1Char(':') + kConfigFile + configFile : platform;
}

QByteArray OffscreenScreen::configuration(QSize size)
{
    // Equal logical and base DPI with a ratio of 1.0 give a scale of 1, so logical pixels are
    // screen pixels.
    const QJsonObject screen{{QStringLiteral("name"), QStringLiteral("offscreen")},
                             {QStringLiteral("x"), 0},
                             {QStringLiteral("y"), 0},
                             {QStringLiteral("width"), size.width()},
                             {QStringLiteral("height"), size.height()},
                             {QStringLiteral("logicalDpi"), 96},
                             {QStringLiteral("logicalBaseDpi"), 96},
                             {QStringLiteral("dpr"), 1.0}};
    return QJsonDocument(QJsonObject{{QStringLiteral("screens"), QJsonArray{screen}}})
        .toJson(QJsonDocument::Compact);
}

void OffscreenScreen::prepare(int argc, char **argv, QSize size)
{
    int platformArgument = -1;
    // The last platform option wins, and the loop bound leaves room for its value.
    for (int i = 1; i + 1 < argc; ++i) {
        if (isPlatformOption(argv[i]))
            platformArgument = i + 1;
    }
    const QString platform = platformArgument > 0 ? QString::fromLocal8Bit(argv[platformArgument])
                                                  : qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!applies(platform))
        return;
    // Held in a member because the temporary file is deleted along with its object.
    m_file = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                              QStringLiteral("/tavik-rivo-screen-XXXXXX.json"));
    // The platform argument separates its parts with ':', so the file's path cannot hold one.
    if (!m_file->open() || m_file->fileName().contains(QLatin1Char(':')))
        return;
    m_file->write(configuration(size));
    // Qt opens the file by name while it is still open here, so the buffered text must be written
    // out first.
    m_file->flush();
    const QString next = withConfigFile(platform, m_file->fileName());
    if (platformArgument > 0) {
        // argv keeps a bare pointer into these bytes, so they live in a member and not in a local.
        m_platformArgument = next.toLocal8Bit();
        argv[platformArgument] = m_platformArgument.data();
    } else {
        qputenv("QT_QPA_PLATFORM", next.toLocal8Bit());
    }
}
