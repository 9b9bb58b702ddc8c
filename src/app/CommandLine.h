#pragma once

#include "core/utils/AppConfig.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QSize>

class QCoreApplication;

// The program's command line: --help, --version, and the run-time overrides of the server
// (--api-base) and of the local store's folder (--data-dir), and the desktop window's first size
// (--window-size), the Qt Quick renderer (--renderer), and the headless price check (--check).
// process() exits the program for --help,
// --version, unknown options and malformed values, as QCommandLineParser does.
class CommandLine
{
public:
    CommandLine();

    void process(const QCoreApplication &app);

    // Whether the arguments ask for something that needs no display (the price check, the
    // help or the version), told before any application object exists: these run on a
    // QCoreApplication.
    static bool runsHeadless(int argc, char **argv);
    bool checkRequested() const { return m_parser.isSet(m_check); }

    // The built-in settings with the environment's and then the command line's overrides.
    AppConfig config() const;
    // The requested first window size; invalid when none was given.
    QSize windowSize() const { return m_windowSizeValue; }
    // The requested renderer, "software" or "opengl"; empty when none was given.
    QString renderer() const { return m_parser.value(m_renderer); }

    QCommandLineParser &parser() { return m_parser; }

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_apiBase;
    QCommandLineOption m_dataDir;
    QCommandLineOption m_windowSize;
    QCommandLineOption m_check;
    QCommandLineOption m_renderer;
    QSize m_windowSizeValue;
};
