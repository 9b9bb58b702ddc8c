#include "core/ServerOptions.h"

#include "rivo_config.h"

#include <QHostAddress>
#include <QProcessEnvironment>
#include <QUrl>

#include <algorithm>

namespace
{

bool isWeb(const QString &feed)
{
    return feed.startsWith(QLatin1String("http:")) || feed.startsWith(QLatin1String("https:"));
}

QString usage(const QString &error)
{
    return QStringLiteral("rivo-server: %1\nTry 'rivo-server --help'.").arg(error);
}

} // namespace

QString ServerOptions::helpText()
{
    return QStringLiteral(
        "Usage: rivo-server [options]\n"
        "The Tavik Rivo store server: prices, margins, settings and news under /api.\n\n"
        "Options:\n"
        "  --listen ADDR           address to listen on (default 127.0.0.1)\n"
        "  --port N                port (default 8080; 0 picks a free port)\n"
        "  --data-dir DIR          directory of store.db (default: current directory)\n"
        "  --feed simulated|file:PATH|URL\n"
        "                          market feed (default simulated); a file feed holds\n"
        "                          {\"SYMBOL\": {\"buy\": n, \"sell\": n}, ...}; an http: or\n"
        "                          https: URL is a price provider's JSON, polled and read\n"
        "                          through --feed-map\n"
        "  --feed-map FILE         where each product's buy and sell are in the provider's\n"
        "                          reply, e.g. {\"GRAM\": {\"buy\": \"data.GRAM.alis\",\n"
        "                          \"sell\": \"rates[code=GRAM].satis\"}}, with optional\n"
        "                          \"headers\", \"interval_seconds\" (default 1),\n"
        "                          \"timeout_seconds\" (default 5), \"number_format\"\n"
        "                          (\"auto\", \"tr\" or \"en\"), \"updated_at\" and\n"
        "                          \"updated_at_format\" (the reply's own time),\n"
        "                          \"max_move_percent\" (default 5) and \"confirm_polls\"\n"
        "                          (default 3) of the price guard\n"
        "                          --feed and --feed-map may be given up to three times, in\n"
        "                          pairs, in order of preference: each product is served by\n"
        "                          the first feed with a good quote for it\n"
        "  --feed-return-seconds N a preferred feed serves again once it has been good for N\n"
        "                          seconds (default 30; 1 to 3600)\n"
        "  --feed-ca FILE          PEM CA certificates trusted for an https: feed besides\n"
        "                          the system's\n"
        "  --check-feed            poll the HTTP feeds once, print each product's buy and sell\n"
        "                          (marked where the price guard would hold it back) or why\n"
        "                          it could not be read, and exit (0: all read and let through)\n"
        "  --tick-ms N             market tick in milliseconds (default 1000)\n"
        "  --seed N                seed of the simulated market, for a repeatable walk\n"
        "                          (default: a random seed)\n"
        "  --move-every-second     every product of the simulated market moves 1 % up and\n"
        "                          down in turn on every one-second tick, past the board's\n"
        "                          move thresholds (soak and load runs)\n"
        "  --news-file PATH        JSON file of headlines served by news.php\n"
        "  --news-refresh-seconds N\n"
        "                          news.php serves generated headlines that change every N\n"
        "                          seconds (1 to 86400; soak runs and demos; not with\n"
        "                          --news-file)\n"
        "  --token-ttl-hours H     admin token lifetime in hours, fractions allowed (default 12)\n"
        "  --tls-cert FILE         PEM certificate; serve HTTPS (needs --tls-key)\n"
        "  --tls-key FILE          PEM private key\n"
        "  --behind-proxy          a TLS-terminating reverse proxy on this host forwards to us;\n"
        "                          allows a non-loopback address without TLS and trusts the\n"
        "                          proxy's X-Real-IP for login throttling\n"
        "  --ios-url URL           App Store link of the /indir/ios page\n"
        "  --android-url URL       Google Play link of the /indir/android page\n"
        "  --max-connections N     connections at once (default 1000, at most what the\n"
        "                          descriptor limit allows); at the cap the connection idle\n"
        "                          or unfinished the longest is closed to make room\n"
        "  --request-timeout-ms N  time for a request to arrive completely (default 10000)\n"
        "  --idle-timeout-ms N     a kept-alive connection without a request is closed after\n"
        "                          this (default 60000)\n"
        "  --max-failed-logins N   failed admin logins of all addresses together within 15\n"
        "                          minutes before every login is refused for a while\n"
        "                          (default 50; one address: 5)\n"
        "  --password-workers N    password checks run at once (default: one less than the\n"
        "                          processor cores, 1 to 4)\n"
        "  --password-queue N      password checks that may wait for a worker (default 16);\n"
        "                          beyond them a login is answered 503 at once\n"
        "  --board-offline-after SECONDS\n"
        "                          a board that sent no status for this long is offline\n"
        "                          (default 90; 2 to 86400)\n"
        "  --alert-webhook URL     http: or https: URL that gets a JSON POST when a board goes\n"
        "                          offline or comes back, when a feed goes stale or recovers,\n"
        "                          when the price guard holds a quote back or confirms it and\n"
        "                          when another feed takes over; retried for up to 10 minutes\n"
        "  --dev-controls          fault injection, feed controls and request counts under\n"
        "                          /api/dev (loopback only; for tests and drills)\n"
        "  -h, --help              print this text and exit\n\n"
        "Environment:\n"
        "  RIVO_APP_KEY            app key expected in X-Tavik-App (default: the build's\n"
        "                          development key)\n"
        "  RIVO_ADMIN_PASSWORD     admin password set when the database is created;\n"
        "                          without it a random one is written to\n"
        "                          DATA_DIR/initial-admin-password\n"
        "  RIVO_ALERT_WEBHOOK      the alert webhook URL when --alert-webhook is not given\n");
}

QString ServerOptions::feedFilePath() const
{
    return feeds.first().startsWith(QLatin1String("file:")) ? feeds.first().mid(5) : QString();
}

bool ServerOptions::usesHttpFeed() const
{
    return feeds.first().startsWith(QLatin1String("http:")) ||
           feeds.first().startsWith(QLatin1String("https:"));
}

ServerOptions::Outcome ServerOptions::parse(const QStringList &arguments)
{
    ServerOptions o;
    const auto env = QProcessEnvironment::systemEnvironment();
    o.appKey = env.value(QStringLiteral("RIVO_APP_KEY"), QString::fromLatin1(RivoConfig::appKey));
    o.adminPassword = env.value(QStringLiteral("RIVO_ADMIN_PASSWORD"));
    o.alertWebhook = env.value(QStringLiteral("RIVO_ALERT_WEBHOOK"));

    auto fail = [](const QString &error) { return Outcome{std::nullopt, usage(error), 2}; };
    bool feedGiven = false;

    for (int i = 1; i < arguments.size(); ++i) {
        const QString arg = arguments.at(i);
        auto needValue = [&](QString &out) {
            if (i + 1 >= arguments.size())
                return false;
            out = arguments.at(++i);
            return true;
        };
        QString value;
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h"))
            return Outcome{std::nullopt, helpText(), 0};
        if (arg == QLatin1String("--move-every-second")) {
            o.moveEverySecond = true;
        } else if (arg == QLatin1String("--dev-controls")) {
            o.devControls = true;
        } else if (arg == QLatin1String("--behind-proxy")) {
            o.behindProxy = true;
        } else if (arg == QLatin1String("--check-feed")) {
            o.checkFeed = true;
        } else if (arg == QLatin1String("--listen") || arg == QLatin1String("--port") ||
                   arg == QLatin1String("--data-dir") || arg == QLatin1String("--feed") ||
                   arg == QLatin1String("--feed-map") || arg == QLatin1String("--feed-ca") ||
                   arg == QLatin1String("--tick-ms") || arg == QLatin1String("--seed") ||
                   arg == QLatin1String("--news-file") ||
                   arg == QLatin1String("--news-refresh-seconds") ||
                   arg == QLatin1String("--token-ttl-hours") ||
                   arg == QLatin1String("--tls-cert") || arg == QLatin1String("--tls-key") ||
                   arg == QLatin1String("--ios-url") || arg == QLatin1String("--android-url") ||
                   arg == QLatin1String("--max-connections") ||
                   arg == QLatin1String("--request-timeout-ms") ||
                   arg == QLatin1String("--idle-timeout-ms") ||
                   arg == QLatin1String("--max-failed-logins") ||
                   arg == QLatin1String("--password-workers") ||
                   arg == QLatin1String("--password-queue") ||
                   arg == QLatin1String("--board-offline-after") ||
                   arg == QLatin1String("--feed-return-seconds") ||
                   arg == QLatin1String("--alert-webhook")) {
            if (!needValue(value))
                return fail(QStringLiteral("%1 needs a value").arg(arg));
            bool ok = true;
            // An integer option within its bounds; false when it is not.
            auto integer = [&](int &out, int min, int max) {
                out = value.toInt(&ok);
                return ok && out >= min && out <= max;
            };
            auto outOfRange = [&](int min, int max) {
                return fail(
                    QStringLiteral("%1 needs a number from %2 to %3").arg(arg).arg(min).arg(max));
            };
            if (arg == QLatin1String("--listen")) {
                if (QHostAddress(value).isNull())
                    return fail(
                        QStringLiteral("--listen needs an IP address, not '%1'").arg(value));
                o.listenAddress = value;
            } else if (arg == QLatin1String("--port")) {
                if (!integer(o.port, 0, 65535))
                    return outOfRange(0, 65535);
            } else if (arg == QLatin1String("--data-dir")) {
                o.dataDir = value;
            } else if (arg == QLatin1String("--feed")) {
                const QUrl url(value, QUrl::StrictMode);
                const bool web = (url.scheme() == QLatin1String("http") ||
                                  url.scheme() == QLatin1String("https")) &&
                                 url.isValid() && !url.host().isEmpty();
                if (value != QLatin1String("simulated") && !web &&
                    !(value.startsWith(QLatin1String("file:")) && value.size() > 5))
                    return fail(QStringLiteral(
                        "--feed is 'simulated', 'file:PATH' or an http: or https: URL"));
                if (!feedGiven)
                    o.feeds.clear();
                feedGiven = true;
                if (o.feeds.size() == maxFeeds)
                    return fail(
                        QStringLiteral("--feed may be given at most %1 times").arg(maxFeeds));
                o.feeds.append(value);
                if (o.feeds.size() > 1 && !std::all_of(o.feeds.begin(), o.feeds.end(), isWeb))
                    return fail(QStringLiteral("--feed given more than once takes http: or "
                                               "https: URLs only"));
            } else if (arg == QLatin1String("--feed-map")) {
                if (o.feedMaps.size() == maxFeeds)
                    return fail(
                        QStringLiteral("--feed-map may be given at most %1 times").arg(maxFeeds));
                o.feedMaps.append(value);
            } else if (arg == QLatin1String("--feed-return-seconds")) {
                if (!integer(o.feedReturnSeconds, 1, 3600))
                    return outOfRange(1, 3600);
            } else if (arg == QLatin1String("--feed-ca")) {
                o.feedCa = value;
            } else if (arg == QLatin1String("--tick-ms")) {
                if (!integer(o.tickMs, 10, 3600000))
                    return outOfRange(10, 3600000);
            } else if (arg == QLatin1String("--seed")) {
                o.seed = value.toULongLong(&ok);
                if (!ok)
                    return fail(QStringLiteral("--seed needs a whole number from 0 to 2^64-1"));
            } else if (arg == QLatin1String("--max-connections")) {
                if (!integer(o.http.maxConnections, 1, 1000000))
                    return outOfRange(1, 1000000);
            } else if (arg == QLatin1String("--request-timeout-ms")) {
                if (!integer(o.http.requestTimeoutMs, 100, 600000))
                    return outOfRange(100, 600000);
                o.http.lingerMs = std::min(o.http.lingerMs, o.http.requestTimeoutMs);
            } else if (arg == QLatin1String("--idle-timeout-ms")) {
                if (!integer(o.http.idleTimeoutMs, 100, 3600000))
                    return outOfRange(100, 3600000);
            } else if (arg == QLatin1String("--max-failed-logins")) {
                if (!integer(o.maxFailedLogins, 1, 1000000))
                    return outOfRange(1, 1000000);
            } else if (arg == QLatin1String("--password-workers")) {
                int workers = 0;
                if (!integer(workers, 1, 64))
                    return outOfRange(1, 64);
                o.passwordWorkers = workers;
            } else if (arg == QLatin1String("--password-queue")) {
                if (!integer(o.passwordQueue, 0, 1000))
                    return outOfRange(0, 1000);
            } else if (arg == QLatin1String("--board-offline-after")) {
                if (!integer(o.boardOfflineAfterSeconds, 2, 86400))
                    return outOfRange(2, 86400);
            } else if (arg == QLatin1String("--alert-webhook")) {
                o.alertWebhook = value;
            } else if (arg == QLatin1String("--news-file")) {
                o.newsFile = value;
            } else if (arg == QLatin1String("--news-refresh-seconds")) {
                if (!integer(o.newsRefreshSeconds, 1, 86400))
                    return outOfRange(1, 86400);
            } else if (arg == QLatin1String("--token-ttl-hours")) {
                o.tokenTtlHours = value.toDouble(&ok);
                if (!ok || !(o.tokenTtlHours > 0) || o.tokenTtlHours > 24 * 366)
                    return fail(QStringLiteral("--token-ttl-hours needs a positive number"));
            } else if (arg == QLatin1String("--tls-cert")) {
                o.tlsCert = value;
            } else if (arg == QLatin1String("--tls-key")) {
                o.tlsKey = value;
            } else if (arg == QLatin1String("--ios-url")) {
                o.iosUrl = value;
            } else {
                o.androidUrl = value;
            }
        } else {
            return fail(QStringLiteral("unknown option '%1'").arg(arg));
        }
    }

    if (o.moveEverySecond && (o.feeds.first() != QLatin1String("simulated") || o.tickMs != 1000))
        return fail(QStringLiteral("--move-every-second needs the simulated feed and a tick of "
                                   "1000 ms"));
    if (o.usesHttpFeed() && o.feedMaps.isEmpty())
        return fail(QStringLiteral("an http: or https: feed needs --feed-map"));
    if (!o.usesHttpFeed() && (!o.feedMaps.isEmpty() || o.checkFeed))
        return fail(QStringLiteral("--feed-map and --check-feed go with an http: or https: feed"));
    if (o.feeds.size() != o.feedMaps.size() && o.usesHttpFeed())
        return fail(QStringLiteral("--feed and --feed-map go in pairs (%1 --feed, %2 --feed-map)")
                        .arg(o.feeds.size())
                        .arg(o.feedMaps.size()));
    if (!o.feedCa.isEmpty() &&
        std::none_of(o.feeds.begin(), o.feeds.end(),
                     [](const QString &feed) { return feed.startsWith(QLatin1String("https:")); }))
        return fail(QStringLiteral("--feed-ca goes with an https: feed"));
    if (o.newsRefreshSeconds > 0 && !o.newsFile.isEmpty())
        return fail(QStringLiteral("--news-refresh-seconds and --news-file do not go together"));
    if (!o.alertWebhook.isEmpty()) {
        const QUrl hook(o.alertWebhook, QUrl::StrictMode);
        if (!hook.isValid() || hook.host().isEmpty() ||
            (hook.scheme() != QLatin1String("http") && hook.scheme() != QLatin1String("https")))
            return fail(QStringLiteral("--alert-webhook (or RIVO_ALERT_WEBHOOK) needs an http: or "
                                       "https: URL"));
    }
    if (o.tlsCert.isEmpty() != o.tlsKey.isEmpty())
        return fail(QStringLiteral("--tls-cert and --tls-key go together"));
    const QHostAddress address(o.listenAddress);
    if (!address.isLoopback() && !o.usesTls() && !o.behindProxy)
        return fail(QStringLiteral("refusing to listen on %1 without TLS; give --tls-cert and "
                                   "--tls-key, or --behind-proxy when a TLS proxy forwards to us")
                        .arg(o.listenAddress));
    if (o.devControls && (!address.isLoopback() || o.behindProxy))
        return fail(QStringLiteral("--dev-controls is for a server on a loopback address, "
                                   "not behind a proxy"));
    if (o.appKey.size() < 32)
        return fail(QStringLiteral("RIVO_APP_KEY must be at least 32 characters"));
    return Outcome{o, QString(), 0};
}
