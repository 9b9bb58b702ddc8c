#pragma once

#include <QSize>
#include <QString>
#include <QTemporaryFile>

#include <memory>

// Qt's offscreen platform has one 800 x 800 screen unless a configuration file names others, and
// a window that goes full screen (the showcase does) takes the whole screen. So that a headless
// run keeps the window size it was given, the run gets a configuration whose one screen has that
// size, before the application object exists. A platform other than offscreen, and an offscreen
// platform with a configuration file of its own, are left as they are.
class OffscreenScreen
{
public:
    // The platform name and options `platform` ("offscreen", "offscreen:key=value", "xcb", ...)
    // with the configuration file `configFile` added where it applies; else `platform` unchanged.
    static QString withConfigFile(const QString &platform, const QString &configFile);
    // The configuration: one screen of `size` at 0,0, at 96 dpi.
    static QByteArray configuration(QSize size);

    // Writes the configuration for `size` and points the platform at it: the "-platform"
    // argument when one is given (Qt prefers it), else QT_QPA_PLATFORM. `argv` keeps pointing at
    // strings this object owns, so it must outlive the application object.
    void prepare(int argc, char **argv, QSize size);

private:
    // Whether `platform` names the offscreen platform without a configuration file.
    static bool applies(const QString &platform);

    std::unique_ptr<QTemporaryFile> m_file;
    QByteArray m_platformArgument;
};
