/*
 * Turns the command line and the environment into checked server options, or into a text and an
 * exit code for the caller to act on. parse loads the environment first, lets Qt split the
 * arguments, refuses what it does not know, then reads the values in the order given and stores
 * them through tables of pointers into the result. Checks that involve several options come last,
 * when each has its final value. The first problem found ends the parse, and nothing here prints
 * or exits.
 */
#include "core/ServerOptions.h"

#include "rivo_config.h"

#include <QCommandLineParser>
#include <QHash>
#include <QHostAddress>
#include <QProcessEnvironment>
#include <QUrl>

#include <algorithm>

namespace
{

// Looks at the prefix alone; whether the URL is valid and has a host is checked in parse before a
// feed joins the list.
bool isWeb(const QString &feed)
{
    return feed.startsWith(QLatin1String("http:")) || feed.startsWith(QLatin1String("https:"));
}

// Gives each refusal the same form: the program's name, the reason, and a pointer to the help.
QString usage(const QString &error)
{
    return QStringLiteral("rivo-server: %1\nTry 'rivo-server --help'.").arg(error);
}

// An unknown option as it was written: "--name", "--name=value", or the run of short options
// "-abc" that holds it.
QString givenAs(const QStringList &arguments, const QString &name)
{
    for (const QString &argument : arguments.mid(1)) {
        if (argument == QLatin1String("--") + name ||
            argument.startsWith(QLatin1String("--") + name + QLatin1Char('=')) ||
            (name.size() == 1 && argument.startsWith(QLatin1Char('-')) &&
             !argument.startsWith(QLatin1String("--")) && argument.contains(name)))
            return argument;
    }
    return QLatin1String("--") + name;
}

} // namespace

// Plain text, not generated from the option tables: a default, a bound or the number of feeds
// changed in the code has to be changed here too. The bounds 1 to 3600 of --feed-return-seconds,
// for instance, stand both here and in the numbers table of parse.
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

// Drops the five characters of the prefix: file:/srv/prices.json gives /srv/prices.json. For a
// feed of another kind the result is empty.
QString ServerOptions::feedFilePath() const
{
    return feeds.first().startsWith(QLatin1String("file:")) ? feeds.first().mid(5) : QString();
}

// The first feed speaks for the whole list, because parse accepts more than one feed only when
// they are web URLs. The list must hold at least one entry.
bool ServerOptions::usesHttpFeed() const
{
    return feeds.first().startsWith(QLatin1String("http:")) ||
           feeds.first().startsWith(QLatin1String("https:"));
}

// arguments has the program name first, as the application receives it. The outcome holds options
// on success; without them it holds the text to show and the exit code, 0 for help and 2 for a
// refusal.
ServerOptions::Outcome ServerOptions::parse(const QStringList &arguments)
{
    ServerOptions o;
    const auto env = QProcessEnvironment::systemEnvironment();
    // The default applies when the variable is not set. One that is set but empty replaces the
    // default key and is then refused by the length check at the end.
    o.appKey = env.value(QStringLiteral("RIVO_APP_KEY"), QString::fromLatin1(RivoConfig::appKey));
    o.adminPassword = env.value(QStringLiteral("RIVO_ADMIN_PASSWORD"));
    // --alert-webhook writes to this same field further down, so the command line wins over the
    // environment.
    o.alertWebhook = env.value(QStringLiteral("RIVO_ALERT_WEBHOOK"));

    auto fail = [](const QString &error) { return Outcome{std::nullopt, usage(error), 2}; };

    // Options that take a number, with their bounds.
    struct Bounded {
        QString name;
        // Points to a field of the options being built, or to a local that is copied over after
        // its check.
        int *out;
        int min;
        int max;
    };
    // The option's field is an optional, which an int pointer cannot address, so the number lands
    // here first. The field stays unset when the option is absent, and the server then picks its
    // own default.
    int passwordWorkers = 0;
    // The rows point into o, so o must stay in place until the values are read. A new row is
    // enough to register, parse and bound an option. news-refresh-seconds starts at 1 because 0 in
    // the field means that rotating news is off.
    const Bounded numbers[] = {
        {QStringLiteral("port"), &o.port, 0, 65535},
        {QStringLiteral("feed-return-seconds"), &o.feedReturnSeconds, 1, 3600},
        {QStringLiteral("tick-ms"), &o.tickMs, 10, 3600000},
        {QStringLiteral("max-connections"), &o.http.maxConnections, 1, 1000000},
        {QStringLiteral("request-timeout-ms"), &o.http.requestTimeoutMs, 100, 600000},
        {QStringLiteral("idle-timeout-ms"), &o.http.idleTimeoutMs, 100, 3600000},
        {QStringLiteral("max-failed-logins"), &o.maxFailedLogins, 1, 1000000},
        {QStringLiteral("password-workers"), &passwordWorkers, 1, 64},
        {QStringLiteral("password-queue"), &o.passwordQueue, 0, 1000},
        {QStringLiteral("board-offline-after"), &o.boardOfflineAfterSeconds, 2, 86400},
        {QStringLiteral("news-refresh-seconds"), &o.newsRefreshSeconds, 1, 86400},
    };
    // Options that take a text as it is given.
    const std::pair<QString, QString *> texts[] = {
        {QStringLiteral("data-dir"), &o.dataDir},
        {QStringLiteral("feed-ca"), &o.feedCa},
        {QStringLiteral("news-file"), &o.newsFile},
        {QStringLiteral("tls-cert"), &o.tlsCert},
        {QStringLiteral("tls-key"), &o.tlsKey},
        {QStringLiteral("ios-url"), &o.iosUrl},
        {QStringLiteral("android-url"), &o.androidUrl},
        {QStringLiteral("alert-webhook"), &o.alertWebhook},
    };
    // Options whose values need checks of their own. The names here only register them; each has a
    // matching branch in the loop over the values, and a name without one would be accepted and
    // ignored.
    const QString checked[] = {QStringLiteral("listen"), QStringLiteral("feed"),
                               QStringLiteral("feed-map"), QStringLiteral("seed"),
                               QStringLiteral("token-ttl-hours")};
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption moveEverySecond(QStringLiteral("move-every-second"));
    const QCommandLineOption devControls(QStringLiteral("dev-controls"));
    const QCommandLineOption behindProxy(QStringLiteral("behind-proxy"));
    const QCommandLineOption checkFeed(QStringLiteral("check-feed"));

    // Used through parse, which returns its findings; process would print messages and exit by
    // itself.
    QCommandLineParser parser;
    parser.addOptions({help, moveEverySecond, devControls, behindProxy, checkFeed});
    auto valued = [&parser](const QString &name) {
        // Giving the option a value name is what makes the parser expect a value after it.
        parser.addOption(QCommandLineOption(name, QString(), QStringLiteral("value")));
    };
    for (const Bounded &number : numbers)
        valued(number.name);
    for (const auto &text : texts)
        valued(text.first);
    for (const QString &name : checked)
        valued(name);

    // Help wins wherever it is given; then an option the server does not know.
    const bool parsed = parser.parse(arguments);
    // Checked before the parse result, so --help works next to a mistake elsewhere on the line.
    if (parser.isSet(help))
        return Outcome{std::nullopt, helpText(), 0};
    if (!parser.unknownOptionNames().isEmpty())
        return fail(QStringLiteral("unknown option '%1'")
                        .arg(givenAs(arguments, parser.unknownOptionNames().first())));
    // A stray word such as 8080 without --port ends up here and is refused like an unknown option.
    if (!parser.positionalArguments().isEmpty())
        return fail(
            QStringLiteral("unknown option '%1'").arg(parser.positionalArguments().first()));
    // The server takes no arguments, so "--" that is not an option's value ends nothing.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // Qt swallows a bare -- as the end of the options, so a trailing one leaves no positional
        // argument for the check above to find. The loop searches for it in the raw arguments.
        if (arguments.at(i) != QLatin1String("--"))
            continue;
        // Strips the dashes of the argument before it. In --data-dir -- the name is data-dir and
        // its values contain --, so it passes as a directory name. In --port 80 -- the name would
        // be the empty remainder of 80, which is no option, and the -- is refused.
        const QString before = arguments.at(i - 1).mid(2);
        if (i == 1 || !parser.optionNames().contains(before) ||
            !parser.values(before).contains(arguments.at(i)))
            return fail(QStringLiteral("unknown option '--'"));
    }
    // The parser takes the next argument as the value whatever it is: only the last one can
    // lack its value.
    if (!parsed)
        return fail(QStringLiteral("%1 needs a value").arg(arguments.last()));

    // The values in the order given, so that the first refusal is of the first bad value.
    QHash<QString, int> seen;
    // optionNames repeats a name for each time it was given, while values returns the whole list
    // for that name; seen counts how far each name has come. For --feed A --port 80 --feed B the
    // steps are feed 0 with A, port 0 with 80 and feed 1 with B. A repeated single-value option
    // has each value checked, and the last one stays.
    for (const QString &name : parser.optionNames()) {
        const QStringList values = parser.values(name);
        const qsizetype index = seen[name]++;
        // Flags have no values, so they are skipped here and read with isSet after the loop.
        if (index >= values.size())
            continue;
        const QString &value = values.at(index);
        const QString option = QStringLiteral("--") + name;
        if (const auto number = std::find_if(std::begin(numbers), std::end(numbers),
                                             [&](const Bounded &n) { return n.name == name; });
            number != std::end(numbers)) {
            bool ok = false;
            *number->out = value.toInt(&ok);
            // Text that is not a number, or one too large for an int, clears ok; 70000 for --port
            // parses but exceeds 65535. The field may already hold the bad number, which does no
            // harm because o is dropped on refusal.
            if (!ok || *number->out < number->min || *number->out > number->max)
                return fail(QStringLiteral("%1 needs a number from %2 to %3")
                                .arg(option)
                                .arg(number->min)
                                .arg(number->max));
            // Keeps the linger time from exceeding the time allowed for a whole request. A longer
            // request timeout leaves lingerMs as it is.
            if (name == QLatin1String("request-timeout-ms"))
                o.http.lingerMs = std::min(o.http.lingerMs, o.http.requestTimeoutMs);
            if (name == QLatin1String("password-workers"))
                o.passwordWorkers = passwordWorkers;
        } else if (const auto text = std::find_if(std::begin(texts), std::end(texts),
                                                  [&](const auto &t) { return t.first == name; });
                   text != std::end(texts)) {
            *text->second = value;
        } else if (name == QLatin1String("listen")) {
            // QHostAddress parses literal addresses and does no name lookup, so a host name such
            // as localhost is refused too.
            if (QHostAddress(value).isNull())
                return fail(QStringLiteral("--listen needs an IP address, not '%1'").arg(value));
            o.listenAddress = value;
        } else if (name == QLatin1String("feed")) {
            // Strict mode rejects malformed URLs instead of repairing them. The host check turns
            // away http: with nothing behind it, and the size check below does the same for a bare
            // file: of five characters.
            const QUrl url(value, QUrl::StrictMode);
            const bool web =
                (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
                url.isValid() && !url.host().isEmpty();
            if (value != QLatin1String("simulated") && !web &&
                !(value.startsWith(QLatin1String("file:")) && value.size() > 5))
                return fail(
                    QStringLiteral("--feed is 'simulated', 'file:PATH' or an http: or https: URL"));
            // The first --feed replaces the default list; later ones add to it.
            if (index == 0)
                o.feeds.clear();
            if (o.feeds.size() == maxFeeds)
                return fail(QStringLiteral("--feed may be given at most %1 times").arg(maxFeeds));
            o.feeds.append(value);
            // A single feed may be of any kind. From the second on the whole list is tested, so
            // simulated followed by a URL is refused just like the reverse order.
            if (o.feeds.size() > 1 && !std::all_of(o.feeds.begin(), o.feeds.end(), isWeb))
                return fail(QStringLiteral("--feed given more than once takes http: or "
                                           "https: URLs only"));
        } else if (name == QLatin1String("feed-map")) {
            // The number of maps is compared with the number of feeds after the loop, since the
            // two options may come in any order on the line.
            if (o.feedMaps.size() == maxFeeds)
                return fail(
                    QStringLiteral("--feed-map may be given at most %1 times").arg(maxFeeds));
            o.feedMaps.append(value);
        } else if (name == QLatin1String("seed")) {
            bool ok = false;
            // Zero is a valid seed, so success is read from ok and not from the value.
            o.seed = value.toULongLong(&ok);
            if (!ok)
                return fail(QStringLiteral("--seed needs a whole number from 0 to 2^64-1"));
        } else if (name == QLatin1String("token-ttl-hours")) {
            bool ok = false;
            o.tokenTtlHours = value.toDouble(&ok);
            // Written as !(x > 0) so that NaN, which fails every comparison, is refused along with
            // zero and negatives. The upper bound is 8784 hours, or 366 days, and it also stops
            // infinity.
            if (!ok || !(o.tokenTtlHours > 0) || o.tokenTtlHours > 24 * 366)
                return fail(QStringLiteral("--token-ttl-hours needs a positive number"));
        }
    }
    o.moveEverySecond = parser.isSet(moveEverySecond);
    o.devControls = parser.isSet(devControls);
    o.behindProxy = parser.isSet(behindProxy);
    o.checkFeed = parser.isSet(checkFeed);

    // The flag is defined for one-second ticks of the simulated market, so another feed or tick
    // length is refused rather than ignored.
    if (o.moveEverySecond && (o.feeds.first() != QLatin1String("simulated") || o.tickMs != 1000))
        return fail(QStringLiteral("--move-every-second needs the simulated feed and a tick of "
                                   "1000 ms"));
    // Comes before the pair count below, so that a feed with no map at all gets the simpler
    // message.
    if (o.usesHttpFeed() && o.feedMaps.isEmpty())
        return fail(QStringLiteral("an http: or https: feed needs --feed-map"));
    if (!o.usesHttpFeed() && (!o.feedMaps.isEmpty() || o.checkFeed))
        return fail(QStringLiteral("--feed-map and --check-feed go with an http: or https: feed"));
    // RivoServer::start reads feeds and maps with the same index, so unequal lists must not get
    // through. Two feeds with one map are refused with both counts in the message.
    if (o.feeds.size() != o.feedMaps.size() && o.usesHttpFeed())
        return fail(QStringLiteral("--feed and --feed-map go in pairs (%1 --feed, %2 --feed-map)")
                        .arg(o.feeds.size())
                        .arg(o.feedMaps.size()));
    // One https: feed in the list is enough; for plain http: the certificates would have no use.
    if (!o.feedCa.isEmpty() &&
        std::none_of(o.feeds.begin(), o.feeds.end(),
                     [](const QString &feed) { return feed.startsWith(QLatin1String("https:")); }))
        return fail(QStringLiteral("--feed-ca goes with an https: feed"));
    // The server takes the rotating news whenever the interval is above 0, so a news file given
    // with it would go unread.
    if (o.newsRefreshSeconds > 0 && !o.newsFile.isEmpty())
        return fail(QStringLiteral("--news-refresh-seconds and --news-file do not go together"));
    // Checked after the loop so that a URL from the environment passes the same test as one from
    // the command line.
    if (!o.alertWebhook.isEmpty()) {
        const QUrl hook(o.alertWebhook, QUrl::StrictMode);
        if (!hook.isValid() || hook.host().isEmpty() ||
            (hook.scheme() != QLatin1String("http") && hook.scheme() != QLatin1String("https")))
            return fail(QStringLiteral("--alert-webhook (or RIVO_ALERT_WEBHOOK) needs an http: or "
                                       "https: URL"));
    }
    // Differs when exactly one of the two is given; both or neither is accepted.
    if (o.tlsCert.isEmpty() != o.tlsKey.isEmpty())
        return fail(QStringLiteral("--tls-cert and --tls-key go together"));
    const QHostAddress address(o.listenAddress);
    if (!address.isLoopback() && !o.usesTls() && !o.behindProxy)
        return fail(QStringLiteral("refusing to listen on %1 without TLS; give --tls-cert and "
                                   "--tls-key, or --behind-proxy when a TLS proxy forwards to us")
                        .arg(o.listenAddress));
    // Behind a proxy on this host, requests from outside arrive over loopback as well, so a
    // loopback address alone would not keep the dev controls local.
    if (o.devControls && (!address.isLoopback() || o.behindProxy))
        return fail(QStringLiteral("--dev-controls is for a server on a loopback address, "
                                   "not behind a proxy"));
    // Applies to the build's default key as well as to one from the environment.
    if (o.appKey.size() < 32)
        return fail(QStringLiteral("RIVO_APP_KEY must be at least 32 characters"));
    // Help also has exit code 0, so a caller tells the two apart by whether options are present.
    return Outcome{o, QString(), 0};
}
