/*
 * Declares the program's options, checks the arguments and combines them with the server settings.
 * runsHeadless() looks at the raw arguments before an application object exists. process() then
 * runs parse(), exits on an error and leaves help and version to Qt's parser. parse() stores the
 * window size, the settings and the settings error, and config() and the accessors draw on these
 * and on the parser, so they have meaning only after parsing.
 */
#include "app/CommandLine.h"

#include "platform/RendererChoice.h"
#include "state/router/Router.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

// The class declares the parser ahead of the options, so it is already built when these
// initialisers call it; that order must stay. addHelpOption() and addVersionOption() also register
// what they return, which is why the body adds only the other options.
CommandLine::CommandLine()
    : m_help(m_parser.addHelpOption()), m_version(m_parser.addVersionOption()),
      m_apiBase(QStringLiteral("api-base"),
                QStringLiteral("Store server base URL (an https URL ending in /api; http only to "
                               "this machine). Else TAVIK_RIVO_API_BASE, else api_base in "
                               "tavik-rivo.conf."),
                QStringLiteral("url")),
      m_dataDir(QStringLiteral("data-dir"),
                QStringLiteral("Directory of the local settings store."), QStringLiteral("dir")),
      m_windowSize(QStringLiteral("window-size"),
                   QStringLiteral("First size of the desktop window in logical pixels, e.g. "
                                  "390x844 (default: 1280x720, at most the screen)."),
                   QStringLiteral("WxH")),
      m_check(QStringLiteral("check"),
              QStringLiteral("Fetch the prices once from the server, print them and exit "
                             "(0 on success, 1 on failure); needs no display.")),
      m_screenshot(QStringLiteral("screenshot"),
                   QStringLiteral("Open the route given by --route, wait until the first price "
                                  "snapshot (and, where the screen shows news, the news) is on "
                                  "screen, at most 10 s, save the window as a PNG file and exit "
                                  "(0 on success, 1 on failure)."),
                   QStringLiteral("file")),
      m_route(QStringLiteral("route"),
              QStringLiteral("The path a --screenshot run opens, through the router's guards "
                             "(default: /)."),
              QStringLiteral("path")),
      m_renderer(QStringLiteral("renderer"),
                 QStringLiteral("Qt Quick renderer: software or opengl (default: software when "
                                "OpenGL is a software rasterizer, else OpenGL)."),
                 QStringLiteral("name")),
      m_appKey(QStringLiteral("app-key"),
               QStringLiteral("App key sent with price requests (64 lowercase hex characters). "
                              "Else TAVIK_RIVO_APP_KEY, else app_key in tavik-rivo.conf."),
               QStringLiteral("key")),
      m_kiosk(QStringLiteral("kiosk"),
              QStringLiteral("Shop TV: open the showcase full screen with no mouse cursor, "
                             "whatever the TV mode setting; tells systemd when it is ready and "
                             "while it is healthy.")),
      m_boardName(QStringLiteral("board-name"),
                  QStringLiteral("This board's name on the admin's screens page (at most 64 "
                                 "characters). Else board_name in tavik-rivo.conf, else the host "
                                 "name."),
                  QStringLiteral("name"))
{
    m_parser.setApplicationDescription(QStringLiteral("Tavik Rivo - kuyumcu canli fiyat panosu"));
    m_parser.addOption(m_apiBase);
    m_parser.addOption(m_appKey);
    m_parser.addOption(m_kiosk);
    m_parser.addOption(m_boardName);
    m_parser.addOption(m_dataDir);
    m_parser.addOption(m_windowSize);
    m_parser.addOption(m_check);
    m_parser.addOption(m_renderer);
    m_parser.addOption(m_screenshot);
    m_parser.addOption(m_route);
}

bool CommandLine::runsHeadless(int argc, char **argv)
{
    static const char *const headless[] = {"check", "help", "help-all", "h", "?", "version", "v"};
    for (int i = 1; i < argc; ++i) {
        const char *name = argv[i];
        // Words after "--" are positional to Qt's parser, so a later "--help" is not an option.
        if (qstrcmp(name, "--") == 0)
            break;
        // A word without a dash is a value or a positional argument: in "--data-dir check" the
        // second word does not ask for the price check.
        if (*name != '-')
            continue;
        // Drops one dash or two, so "--check" becomes "check" and "-h" becomes "h". A lone "-"
        // leaves an empty name, which matches nothing in the list.
        name += name[1] == '-' ? 2 : 1;
        for (const char *option : headless) {
            if (qstrcmp(name, option) == 0)
                return true;
        }
    }
    return false;
}

void CommandLine::process(const QCoreApplication &app)
{
    QString error;
    if (!parse(app.arguments(), &error)) {
        std::fprintf(stderr, "tavik-rivo: %s\n", qPrintable(error));
        // Status 2 sets a bad command line apart from the 1 that a failed --check or --screenshot
        // run returns.
        std::exit(2);
    }
    // --help, --help-all and --version print and exit as QCommandLineParser does; the help
    // says where the server settings come from (or what is wrong with them).
    if (m_parser.isSet(m_help) || m_parser.isSet(QStringLiteral("help-all")) ||
        m_parser.isSet(m_version)) {
        // The description is extended before the parser prints it. parse() lets a help run through
        // even when the settings could not be read, so m_settings may be empty here and the stored
        // error takes its place.
        m_parser.setApplicationDescription(
            m_parser.applicationDescription() + QStringLiteral("\n\n") +
            (m_settings ? m_settings->describe()
                        : QStringLiteral("Ayar hatası: ") + m_settingsError) +
            QStringLiteral("\nAyar dosyaları (önce gelen geçerlidir): ") +
            RunSettings::configFiles(QProcessEnvironment::systemEnvironment())
                .join(QStringLiteral(", ")));
        // Parses the same arguments again, prints the help or the version and ends the program, so
        // control does not come back from here.
        m_parser.process(app);
    }
}

bool CommandLine::parse(const QStringList &arguments, QString *error)
{
    // Cleared first, so that a second parse() without --window-size does not keep the size of the
    // earlier one.
    m_windowSizeValue = QSize();
    if (!m_parser.parse(arguments)) {
        *error = m_parser.errorText();
        return false;
    }
    if (m_parser.isSet(m_windowSize)) {
        // Each side is 1 to 99999 with no leading zero, so "390x844" passes while "0x844" and
        // "390x" fail, and the toInt() calls below cannot overflow.
        static const QRegularExpression pattern(
            QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$"));
        const QRegularExpressionMatch match = pattern.match(m_parser.value(m_windowSize));
        if (!match.hasMatch()) {
            *error = QStringLiteral("--window-size takes WIDTHxHEIGHT, e.g. 390x844");
            return false;
        }
        m_windowSizeValue = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    if (m_parser.isSet(m_screenshot)) {
        // screenshotFile() uses an empty string to mean a normal run, so an empty file name has to
        // be refused here.
        if (m_parser.value(m_screenshot).isEmpty()) {
            *error = QStringLiteral("--screenshot takes the PNG file to write");
            return false;
        }
        if (m_parser.isSet(m_check)) {
            *error = QStringLiteral("--screenshot and --check do not go together");
            return false;
        }
    } else if (m_parser.isSet(m_route)) {
        *error = QStringLiteral("--route goes with --screenshot");
        return false;
    }
    // At this point --route can only be set together with --screenshot. A path the router does not
    // know is refused, and the message lists every path it does know.
    if (m_parser.isSet(m_route) && !Router::route(m_parser.value(m_route))) {
        QStringList paths;
        for (const Router::Route &route : Router::routes())
            paths.append(route.path);
        *error = QStringLiteral("--route takes one of %1").arg(paths.join(QStringLiteral(", ")));
        return false;
    }
    // Without the isSet() test, a run that gives no --renderer would have its empty value checked
    // as if it were a choice.
    if (m_parser.isSet(m_renderer) && !RendererChoice::isValidOption(renderer())) {
        *error = QStringLiteral("--renderer takes software or opengl");
        return false;
    }
    if (m_parser.isSet(m_kiosk) && (m_parser.isSet(m_check) || m_parser.isSet(m_screenshot))) {
        *error = QStringLiteral("--kiosk goes with neither --check nor --screenshot");
        return false;
    }

    // Keeps an absent flag apart from one given an empty value: no --app-key yields nullopt, so a
    // lower source can supply the key, while "--app-key=" yields an empty string that counts as
    // given.
    const auto flag = [this](const QCommandLineOption &option) -> std::optional<QString> {
        if (!m_parser.isSet(option))
            return std::nullopt;
        return m_parser.value(option);
    };
    // The error outlives this call because process() prints it in the help, so text from an
    // earlier parse() must go first.
    m_settingsError.clear();
    // Read after the option checks, so a malformed option or a bad combination is reported ahead
    // of a settings problem.
    m_settings = RunSettings::read(
        RunSettings::Inputs::fromProcess(flag(m_apiBase), flag(m_appKey), flag(m_boardName)),
        &m_settingsError);
    // A bad setting stops every run but the help and the version, which say what is wrong.
    const bool helpOrVersion = m_parser.isSet(m_help) ||
                               m_parser.isSet(QStringLiteral("help-all")) ||
                               m_parser.isSet(m_version);
    if (!m_settings && !helpOrVersion) {
        *error = m_settingsError;
        return false;
    }
    // Success does not promise settings: on a help or version run m_settings may still be empty,
    // which is why process() and config() test it.
    return true;
}

AppConfig CommandLine::config() const
{
    AppConfig config = AppConfig::fromEnvironment();
    // The settings already have their order of precedence resolved, so they replace the starting
    // values without further tests. When there are none, the values from fromEnvironment() stand.
    if (m_settings) {
        config.apiBase = m_settings->apiBase().value;
        config.appKey = m_settings->appKey().value;
        config.boardName = m_settings->boardName().value;
    }
    // Applied last, so a folder named on the command line wins over the one from
    // fromEnvironment().
    if (m_parser.isSet(m_dataDir))
        config.dataDir = m_parser.value(m_dataDir);
    return config;
}

QString CommandLine::screenshotFile() const
{
    return m_parser.isSet(m_screenshot) ? m_parser.value(m_screenshot) : QString();
}

QString CommandLine::screenshotRoute() const
{
    // The option is declared without a default value, so value() would be empty when the flag is
    // absent; "/" has to be supplied here.
    return m_parser.isSet(m_route) ? m_parser.value(m_route) : QStringLiteral("/");
}
