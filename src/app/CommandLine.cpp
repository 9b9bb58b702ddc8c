#include "app/CommandLine.h"

#include "core/utils/RendererChoice.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

CommandLine::CommandLine()
    : m_apiBase(QStringLiteral("api-base"), QStringLiteral("Store server base URL (ends in /api)."),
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
      m_renderer(QStringLiteral("renderer"),
                 QStringLiteral("Qt Quick renderer: software or opengl (default: software when "
                                "OpenGL is a software rasterizer, else OpenGL)."),
                 QStringLiteral("name"))
{
    m_parser.setApplicationDescription(QStringLiteral("Tavik Rivo - kuyumcu canli fiyat panosu"));
    m_parser.addHelpOption();
    m_parser.addVersionOption();
    m_parser.addOption(m_apiBase);
    m_parser.addOption(m_dataDir);
    m_parser.addOption(m_windowSize);
    m_parser.addOption(m_check);
    m_parser.addOption(m_renderer);
}

bool CommandLine::runsHeadless(int argc, char **argv)
{
    static const char *const headless[] = {"check", "help", "help-all", "h", "?", "version", "v"};
    for (int i = 1; i < argc; ++i) {
        const char *name = argv[i];
        if (qstrcmp(name, "--") == 0)
            break;
        if (*name != '-')
            continue;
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
    m_parser.process(app);
    if (m_parser.isSet(m_windowSize)) {
        static const QRegularExpression pattern(
            QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$"));
        const QRegularExpressionMatch match = pattern.match(m_parser.value(m_windowSize));
        if (!match.hasMatch()) {
            std::fputs("tavik-rivo: --window-size takes WIDTHxHEIGHT, e.g. 390x844\n", stderr);
            std::exit(2);
        }
        m_windowSizeValue = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    if (m_parser.isSet(m_renderer) && !RendererChoice::isValidOption(renderer())) {
        std::fputs("tavik-rivo: --renderer takes software or opengl\n", stderr);
        std::exit(2);
    }
}

AppConfig CommandLine::config() const
{
    AppConfig config = AppConfig::fromEnvironment();
    if (m_parser.isSet(m_apiBase)) {
        config.apiBase = m_parser.value(m_apiBase);
        while (config.apiBase.endsWith(QLatin1Char('/')))
            config.apiBase.chop(1);
    }
    if (m_parser.isSet(m_dataDir))
        config.dataDir = m_parser.value(m_dataDir);
    return config;
}
