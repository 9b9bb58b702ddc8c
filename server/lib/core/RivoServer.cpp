/*
 * Builds the store server's objects in dependency order, opens the port and later takes everything
 * down again. start prepares the data directory, opens the database, then constructs stores,
 * feeds, board, APIs, router and HTTP server, passing references to earlier objects into later
 * ones. An exception during that construction becomes the error text and a return of 0. TLS setup
 * and listening follow, and the board and the board watch start last, once the port is open.
 * Alerts travel by signal from the feed set and the board watch to the webhook.
 */
#include "core/RivoServer.h"
#include "core/ServerLog.h"

#include "alerts/AlertWebhook.h"
#include "api/AdminApi.h"
#include "api/ApiRouter.h"
#include "api/BoardsApi.h"
#include "api/FaultInjector.h"
#include "api/NewsSource.h"
#include "api/SettingsApi.h"
#include "auth/AdminAuth.h"
#include "auth/PasswordWorkers.h"
#include "boards/BoardWatch.h"
#include "core/RivoHttpServer.h"
#include "feeds/FeedSet.h"
#include "feeds/FileFeed.h"
#include "feeds/HttpFeed.h"
#include "feeds/PriceBoard.h"
#include "feeds/SimulatedMarket.h"
#include "storage/BoardStore.h"
#include "storage/Database.h"
#include "storage/ProductStore.h"
#include "storage/SettingsStore.h"

#include "model/StoreProfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

#include <algorithm>

#include <sys/resource.h>

namespace
{

// Wall-clock milliseconds since the epoch, passed as a function to the feeds, the board, the admin
// API and the alerts so that they share one clock. It follows the system clock, so it can step
// when that clock is set.
qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The data directory: created owner-only; one that exists is left as it is, with a warning when
// others may look into it.
bool prepareDataDir(const QString &path)
{
    // True for directories only: a plain file of this name goes on to mkpath, which fails, and
    // start then reports that the directory cannot be created.
    if (QDir(path).exists()) {
        const QFileDevice::Permissions p = QFileInfo(path).permissions();
        if (p & (QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                 QFileDevice::ExeOther))
            qCWarning(lcServer) << "the data directory" << path
                                << "is open to other users; chmod 700 it";
        return true;
    }
    // mkpath also creates missing parents, which keep the default mode; the last directory alone
    // is narrowed to 0700. The execute bit is needed for the owner to reach files inside it.
    return QDir().mkpath(path) && QFile::setPermissions(path, ownerOnly | QFileDevice::ExeOwner);
}

// The database and the files beside it hold the password hash: owner-only. A new database file
// is created so before SQLite opens it (its journal files take the same mode); files left by an
// earlier run are tightened.
void prepareDataFiles(const QDir &dir)
{
    const QString db = dir.filePath(QStringLiteral("store.db"));
    if (!QFile::exists(db)) {
        QFile file(db);
        // NewOnly makes the open fail if the file has appeared since the check, where a plain
        // write would truncate a database. SQLite takes the zero-length file left here as a new
        // database.
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly);
    }
    for (const QString &name :
         {QStringLiteral("store.db"), QStringLiteral("store.db-wal"),
          QStringLiteral("store.db-shm"), QStringLiteral("initial-admin-password")}) {
        if (QFile::exists(dir.filePath(name)))
            QFile::setPermissions(dir.filePath(name), ownerOnly);
    }
}

// The connection cap, kept below the descriptors the process may open (with room for the
// database, the listening socket and files).
HttpLimits withinDescriptorLimit(HttpLimits limits)
{
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
        // 64 descriptors are set aside: with a soft limit of 1024 the room is 960, so a cap of
        // 1000 becomes 960 and a cap of 500 stays. The limit is clamped to 1 << 24 first so that
        // it fits an int.
        const int room = int(std::min<rlim_t>(files.rlim_cur, 1 << 24)) - 64;
        if (limits.maxConnections > room) {
            qCWarning(lcServer) << "at most" << std::max(room, 1)
                                << "connections: the descriptor limit allows no more";
            // A descriptor limit of 64 or less makes room zero or negative; the cap still stays at
            // one connection.
            limits.maxConnections = std::max(room, 1);
        }
    }
    return limits;
}

} // namespace

RivoServer::RivoServer(ServerOptions options, QObject *parent)
    : QObject(parent), m_options(std::move(options))
{
}

// Members not reset here go afterwards in reverse order of declaration: the alerts before the
// board watch and the feed set whose signals they receive, and the database after its stores. The
// destructor is defined here because unique_ptr needs the complete types, which the header only
// declares.
RivoServer::~RivoServer()
{
    // The HTTP server and the board refer to everything else: they go first.
    m_http.reset();
    m_router.reset();
    m_boardsApi.reset();
    m_settingsApi.reset();
    m_adminApi.reset();
    m_workers.reset();
    m_board.reset();
}

// error must point to a string, since each failure writes to it before returning 0. Objects built
// before a failure stay in the members until destruction. Call it once per object: a second call
// would replace m_db while the earlier stores still refer to the old one.
quint16 RivoServer::start(QString *error)
{
    try {
        const QString dataDir =
            m_options.dataDir.isEmpty() ? QDir::currentPath() : m_options.dataDir;
        if (!prepareDataDir(dataDir)) {
            *error = QStringLiteral("cannot create the data directory %1").arg(dataDir);
            return 0;
        }
        const QDir dir(dataDir);
        // Must come before the Database is constructed, so that SQLite finds the file already in
        // its narrow mode.
        prepareDataFiles(dir);
        m_db = std::make_unique<Database>(dir.filePath(QStringLiteral("store.db")));
        m_products = std::make_unique<ProductStore>(*m_db);
        m_settings = std::make_unique<SettingsStore>(*m_db);
        const QString passwordFile = dir.filePath(QStringLiteral("initial-admin-password"));
        // Hours become milliseconds, fractions included: 12 gives 43200000 and 0.5 gives 1800000.
        // The product is a qint64 because about 597 hours would already overflow 32 bits.
        m_auth = std::make_unique<AdminAuth>(*m_db, qint64(m_options.tokenTtlHours * 3600000.0),
                                             m_options.adminPassword, passwordFile);
        if (m_auth->initialPasswordFileWritten())
            m_passwordFile = passwordFile;

        std::vector<FeedSet::Member> feeds;
        // The first feed decides the kind for the whole list, which therefore must not be empty.
        // Simulated and file feeds run with the price guard off; an HTTP feed brings guard
        // settings from its own map.
        if (m_options.feeds.first() == QLatin1String("simulated")) {
            auto market = std::make_unique<SimulatedMarket>(
                m_options.tickMs, m_options.seed.value_or(std::random_device{}()));
            market->setMoveEveryTick(m_options.moveEverySecond);
            feeds.push_back({std::move(market), GuardSettings::off()});
        } else if (m_options.usesHttpFeed()) {
            for (qsizetype i = 0; i < m_options.feeds.size(); ++i) {
                // Feed and map are matched by position. ServerOptions::parse has checked that both
                // lists are equally long, which keeps feedMaps.at(i) in range.
                auto http = HttpFeed::create(m_options.feeds.at(i), m_options.feedMaps.at(i),
                                             m_options.feedCa, nowMs);
                // Read before the feed is moved into the list, after which http is empty.
                const GuardSettings guard = http->map().guard();
                http->start();
                feeds.push_back({std::move(http), guard});
            }
        } else {
            feeds.push_back(
                {std::make_unique<FileFeed>(m_options.feedFilePath()), GuardSettings::off()});
        }
        m_feed = std::make_unique<FeedSet>(std::move(feeds), nowMs,
                                           qint64(m_options.feedReturnSeconds) * 1000);
        // The feed set gets its first tick before the price board is constructed on top of it.
        m_feed->tick(nowMs());
        m_board = std::make_unique<PriceBoard>(*m_feed, *m_products, m_options.tickMs, nowMs);
        m_news = m_options.newsRefreshSeconds > 0
                     ? std::make_unique<NewsSource>(NewsSource::rotating(
                           m_options.newsRefreshSeconds, QDateTime::currentMSecsSinceEpoch))
                     : std::make_unique<NewsSource>(m_options.newsFile);
        m_faults = std::make_unique<FaultInjector>();
        m_workers = std::make_unique<PasswordWorkers>(
            m_options.passwordWorkers.value_or(PasswordWorkers::defaultWorkers()),
            m_options.passwordQueue);
        m_adminApi = std::make_unique<Server::AdminApi>(*m_auth, *m_products, *m_board, *m_workers,
                                                        nowMs, m_options.maxFailedLogins);
        m_settingsApi = std::make_unique<Server::SettingsApi>(*m_settings, *m_adminApi);
        m_boardStore = std::make_unique<BoardStore>(*m_db);
        m_boardWatch = std::make_unique<BoardWatch>(
            *m_boardStore, qint64(m_options.boardOfflineAfterSeconds) * 1000, nowMs);
        m_boardsApi = std::make_unique<Server::BoardsApi>(*m_boardWatch, *m_adminApi);
        // Needs m_feed and m_boardWatch to exist, and runs before the watch is started so that its
        // transitions find the webhook connected.
        connectAlerts();
        m_router = std::make_unique<ApiRouter>(
            ApiRouter::Config{m_options.appKey, m_options.devControls, m_options.iosUrl,
                              m_options.androidUrl},
            *m_board, *m_adminApi, *m_settingsApi, *m_boardsApi, *m_news, *m_faults);
        m_http = std::make_unique<RivoHttpServer>(*m_router, *m_faults, m_options.behindProxy,
                                                  withinDescriptorLimit(m_options.http));
    } catch (const std::exception &e) {
        *error = QString::fromUtf8(e.what());
        return 0;
    }

    if (m_options.usesTls()) {
#if QT_CONFIG(ssl)
        QFile certFile(m_options.tlsCert);
        QFile keyFile(m_options.tlsKey);
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read the TLS certificate or key");
            return 0;
        }
        const QSslCertificate cert(certFile.readAll(), QSsl::Pem);
        const QByteArray keyPem = keyFile.readAll();
        // A QSslKey is null when the PEM does not hold the algorithm asked for, so RSA is tried
        // first and then EC. The bytes are kept in keyPem because the file has been read to its
        // end.
        QSslKey key(keyPem, QSsl::Rsa, QSsl::Pem);
        if (key.isNull())
            key = QSslKey(keyPem, QSsl::Ec, QSsl::Pem);
        if (cert.isNull() || key.isNull()) {
            *error = QStringLiteral("the TLS certificate or key is not valid PEM");
            return 0;
        }
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(cert);
        tls.setPrivateKey(key);
        // Clients are not asked for a certificate of their own.
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_http->setTls(tls);
#else
        *error = QStringLiteral("this Qt has no TLS support");
        return 0;
#endif
    }

    // Port 0 in the options lets the system choose, so the port actually bound is kept for
    // baseUrl. TLS has to be set before this point.
    m_port = m_http->listen(QHostAddress(m_options.listenAddress), quint16(m_options.port));
    if (m_port == 0) {
        *error = QStringLiteral("cannot listen on %1:%2")
                     .arg(m_options.listenAddress)
                     .arg(m_options.port);
        return 0;
    }
    m_board->start();
    m_boardWatch->start();
    return m_port;
}

void RivoServer::connectAlerts()
{
    if (m_options.alertWebhook.isEmpty())
        return;
    m_alerts = std::make_unique<AlertWebhook>(QUrl(m_options.alertWebhook), nowMs);
    // The webhook is the context object of both connections, so destroying it also disconnects
    // these lambdas.
    connect(m_boardWatch.get(), &BoardWatch::transition, m_alerts.get(),
            [this](const QString &event, const BoardEntry &entry) {
                m_alerts->send(AlertWebhook::boardEvent(event, entry, storeName()));
            });
    connect(m_feed.get(), &FeedSet::alert, m_alerts.get(),
            [this](const QString &event, const QVariantMap &fields) {
                m_alerts->send(AlertWebhook::feedEvent(event, storeName(), nowMs(), fields));
            });
}

// Looks the name up for each alert rather than keeping a copy. A missing profile, one that is not
// an object, or a name that is absent, not a string or empty falls back to the default profile's
// sign name.
QString RivoServer::storeName() const
{
    const auto profile = m_settings->get("store_profile");
    if (profile && profile->is_object()) {
        const auto name = profile->find("tabela_adi");
        if (name != profile->end() && name->is_string() && !name->get<std::string>().empty())
            return QString::fromStdString(name->get<std::string>());
    }
    return StoreProfile::defaults().signName();
}

QString RivoServer::baseUrl() const
{
    const QHostAddress address(m_options.listenAddress);
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(m_options.listenAddress)
                             : m_options.listenAddress;
    return QStringLiteral("%1://%2:%3/api")
        .arg(m_options.usesTls() ? QStringLiteral("https") : QStringLiteral("http"), host)
        .arg(m_port);
}

// Empty unless this start wrote a password file.
QString RivoServer::initialPasswordFile() const
{
    return m_passwordFile;
}
