// rivo-server: the Tavik Rivo store server. Everything but the process start lives in
// rivo_server_core.
#include "RivoServer.h"
#include "ServerOptions.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rivo-server"));

    const ServerOptions::Outcome parsed = ServerOptions::parse(QCoreApplication::arguments());
    if (!parsed.options) {
        std::fputs(qPrintable(parsed.text + QLatin1Char('\n')),
                   parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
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
