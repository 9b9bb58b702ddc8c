#pragma once

#include "http/HttpLimits.h"

#include <QString>
#include <QStringList>

#include <optional>

// The server's command line and environment. `parse` never exits the process: it returns the
// options, or the text to print (help or an error) with the exit code to use.
struct ServerOptions {
    QString listenAddress = QStringLiteral("127.0.0.1");
    int port = 8080;
    QString dataDir;
    // "simulated", "file:PATH" or up to three http(s) URLs in order of preference, each with
    // its map (--feed and --feed-map in pairs).
    QStringList feeds = {QStringLiteral("simulated")};
    QStringList feedMaps;
    QString feedCa;             // PEM CAs trusted besides the system's
    bool checkFeed = false;     // read the HTTP feeds once, print, exit
    int feedReturnSeconds = 30; // a preferred feed good this long serves again
    int tickMs = 1000;
    // Every product of the simulated market moves past the program's thresholds on every tick
    // (soak and load runs).
    bool moveEverySecond = false;
    std::optional<quint64> seed; // of the simulated market; random when none is given
    QString newsFile;
    int newsRefreshSeconds = 0; // > 0: generated headlines that change this often
    double tokenTtlHours = 12;
    bool devControls = false;
    bool behindProxy = false;
    QString tlsCert;
    QString tlsKey;
    QString iosUrl;
    QString androidUrl;
    HttpLimits http;
    int maxFailedLogins = 50;           // of all client addresses together within 15 minutes
    std::optional<int> passwordWorkers; // password checks at once; none: from the core count
    int passwordQueue = 16;             // password checks waiting beyond those
    int boardOfflineAfterSeconds = 90;  // a board silent this long is offline
    QString alertWebhook;               // --alert-webhook or RIVO_ALERT_WEBHOOK: where alerts go
    QString appKey;                     // RIVO_APP_KEY, else the development key of the build
    QString adminPassword; // RIVO_ADMIN_PASSWORD; used only when the database is created

    struct Outcome;

    static Outcome parse(const QStringList &arguments);
    static QString helpText();

    bool usesTls() const { return !tlsCert.isEmpty(); }
    QString feedFilePath() const; // the PATH of "file:PATH", else empty
    bool usesHttpFeed() const;    // --feed is an http: or https: URL

    static constexpr int maxFeeds = 3;
};

struct ServerOptions::Outcome {
    std::optional<ServerOptions> options;
    QString text;     // help or error text when there are no options
    int exitCode = 0; // 0 for --help, 2 for a usage error
};
