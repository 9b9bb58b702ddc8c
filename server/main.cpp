// rivo-server: the Tavik Rivo store server. Everything but the process start lives in
// rivo_server_core.
#include "core/RivoServer.h"
#include "core/ServerOptions.h"
#include "feeds/FeedSet.h"
#include "feeds/HttpFeed.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

#include <cstdio>

#include <sys/resource.h>
#include <sys/stat.h>

int main(int argc, char *argv[])
{
    // Everything this process creates (the database, its journal files, the initial password)
    // is for its owner only, from the start.
    ::umask(077);
    // Connections are capped below the descriptor limit: take all the system allows.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    // Qt's own poll-based event loop: the GLib one costs more on every socket event, and a
    // server has no GLib sources to serve.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rivo-server"));

    const ServerOptions::Outcome parsed = ServerOptions::parse(QCoreApplication::arguments());
    if (!parsed.options) {
        std::fputs(qPrintable(parsed.text + QLatin1Char('\n')),
                   parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }

    if (parsed.options->checkFeed) {
        QTextStream out(stdout);
        try {
            std::vector<std::unique_ptr<HttpFeed>> feeds;
            std::vector<HttpFeed *> checked;
            std::vector<GuardSettings> guards;
            for (qsizetype i = 0; i < parsed.options->feeds.size(); ++i) {
                feeds.push_back(
                    HttpFeed::create(parsed.options->feeds.at(i), parsed.options->feedMaps.at(i),
                                     parsed.options->feedCa, QDateTime::currentMSecsSinceEpoch));
                checked.push_back(feeds.back().get());
                guards.push_back(feeds.back()->map().guard());
            }
            return FeedSet::check(checked, guards, out);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "rivo-server: %s\n", e.what());
            return 2;
        }
    }

    RivoServer server(*parsed.options);
    QString error;
    if (server.start(&error) == 0) {
        std::fprintf(stderr, "rivo-server: %s\n", qPrintable(error));
        return 1;
    }
    // Scripts read the port from this first line.
    std::printf("rivo-server listening on %s\n", qPrintable(server.baseUrl()));
    std::fflush(stdout);
    if (!server.initialPasswordFile().isEmpty())
        std::fprintf(stderr,
                     "rivo-server: new database; the initial admin password is in %s "
                     "(change it in the admin area, then delete the file)\n",
                     qPrintable(server.initialPasswordFile()));
    return app.exec();
}
