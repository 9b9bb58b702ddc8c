#pragma once

#include "app/RunSettings.h"
#include "client/AppConfig.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QCoreApplication;

// The program's command line: --help, --version, and the run-time overrides of the server
// (--api-base, --app-key; see RunSettings for the files and variables below them) and of the
// local store's folder (--data-dir), the shop TV's kiosk run (--kiosk), the desktop window's first
// size
// (--window-size), the Qt Quick renderer (--renderer), the headless price check (--check) and the
// screenshot run (--screenshot FILE
// with --route PATH). process() exits the program for --help, --version, unknown options and
// malformed values, as QCommandLineParser does.
class CommandLine
{
public:
    CommandLine();

    void process(const QCoreApplication &app);
    // Reads `arguments` (the program name first) without acting on --help or --version; false
    // with a one-line reason in `error` for unknown options, malformed values, options that
    // do not go together and a bad server setting (RunSettings).
    bool parse(const QStringList &arguments, QString *error);

    // Whether the arguments ask for something that needs no display (the price check, the
    // help or the version), told before any application object exists: these run on a
    // QCoreApplication.
    static bool runsHeadless(int argc, char **argv);
    bool checkRequested() const { return m_parser.isSet(m_check); }
    // The shop TV's run: the showcase full screen without a cursor, whatever TV mode says.
    bool kioskRequested() const { return m_parser.isSet(m_kiosk); }
    // The server settings and where each came from; empty until parse() read them well.
    const std::optional<RunSettings> &runSettings() const { return m_settings; }

    // The built-in settings with the files', the environment's and then the command line's
    // overrides.
    AppConfig config() const;
    // The requested first window size; invalid when none was given.
    QSize windowSize() const { return m_windowSizeValue; }
    // The requested renderer, "software" or "opengl"; empty when none was given.
    QString renderer() const { return m_parser.value(m_renderer); }

    // The PNG file of a screenshot run; empty when the program runs normally.
    QString screenshotFile() const;
    // The path a screenshot run opens ("/" unless --route names another).
    QString screenshotRoute() const;

    QCommandLineParser &parser() { return m_parser; }

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_version;
    QCommandLineOption m_apiBase;
    QCommandLineOption m_dataDir;
    QCommandLineOption m_windowSize;
    QCommandLineOption m_check;
    QCommandLineOption m_screenshot;
    QCommandLineOption m_route;
    QCommandLineOption m_renderer;
    QCommandLineOption m_appKey;
    QCommandLineOption m_kiosk;
    QCommandLineOption m_boardName;
    QSize m_windowSizeValue;
    std::optional<RunSettings> m_settings;
    QString m_settingsError;
};
