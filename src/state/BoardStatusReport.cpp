/*
 * Gathers a status record on demand: current() reads the router, the settings and the price stream
 * afresh at each call, and only the id and name are kept from construction. The constructor
 * forwards the signals of those three to changed(), which carries no data, so a listener calls
 * current() itself. Version, route and error text are cut to the BoardStatus limits. boardIdIn()
 * and nameOr() are static, so the id and name can be worked out before the object exists.
 */
#include "state/BoardStatusReport.h"

#include "client/KeyValueStore.h"
#include "rivo_config.h"
#include "state/AppSettingsState.h"
#include "state/ConnectionBannerState.h"
#include "state/PriceStream.h"
#include "state/router/Router.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <QUuid>

BoardStatusReport::BoardStatusReport(QString boardId, QString name, Router &router,
                                     AppSettingsState &settings, PriceStream &prices,
                                     QObject *parent)
    : QObject(parent), m_boardId(std::move(boardId)), m_name(std::move(name)), m_router(router),
      m_settings(settings), m_prices(prices)
{
    connect(&m_router, &Router::stackChanged, this, &BoardStatusReport::changed);
    connect(&m_settings, &AsyncValueBase::changed, this, &BoardStatusReport::changed);
    connect(&m_prices, &AsyncValueBase::changed, this, &BoardStatusReport::changed);
    connect(&m_prices, &PriceStream::loadingNoticeChanged, this, &BoardStatusReport::changed);
}

QString BoardStatusReport::boardIdIn(KeyValueStore &store)
{
    static const QString key = QStringLiteral("board_id");
    const std::optional<QString> stored = store.value(key);
    // The length test admits only the plain 36-character form, as fromString() also accepts one in
    // braces (38 characters). Anything else is replaced by a new id, which overwrites the stored
    // one.
    if (stored && stored->size() == 36 && !QUuid::fromString(*stored).isNull())
        return stored->toLower();
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces);
    store.setValue(key, made);
    return made;
}

QString BoardStatusReport::nameOr(const QString &configured)
{
    QString name = configured.trimmed();
    if (name.isEmpty())
        name = QSysInfo::machineHostName().trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Ekran");
    return name.left(BoardStatus::maxNameLength);
}

BoardStatus BoardStatusReport::current() const
{
    BoardStatus status;
    status.boardId = m_boardId;
    status.name = m_name;
    status.version = QString::fromUtf8(RivoConfig::version).left(BoardStatus::maxVersionLength);
    const QString location = m_router.location();
    status.route = location.startsWith(QLatin1Char('/'))
                       ? location.left(BoardStatus::maxRouteLength)
                       : QStringLiteral("/");
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // size() is in device-independent pixels: 1280x720 at a ratio of 1.5 is reported as
        // 1920x1080.
        const QSize pixels = screen->size() * screen->devicePixelRatio();
        status.screen = QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height());
    }
    status.tvMode = m_settings.tvModeEnabled();
    if (m_prices.value()) {
        // Whole seconds, so 2500 ms gives 2; a snapshot dated ahead of this clock is clamped to 0.
        const qint64 age =
            (Instant::nowUtc().msecSinceEpoch() - m_prices.value()->updatedAt.msecSinceEpoch()) /
            1000;
        status.priceAgeSeconds = std::clamp<qint64>(age, 0, BoardStatus::maxPriceAgeSeconds);
    }
    status.lastError = lastFailureText().left(BoardStatus::maxErrorLength);
    // The reader on the server refuses control characters other than line breaks.
    for (QChar &c : status.lastError) {
        // Each one is swapped for a single space, so the length stays within the cut made above.
        if ((c.unicode() < 0x20 && c != QLatin1Char('\n')) || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    }
    return status;
}

QString BoardStatusReport::lastFailureText() const
{
    // An error wins even if an older snapshot is still held; the banner text is used only when
    // there are prices and no error.
    if (m_prices.hasError())
        return m_prices.errorMessage();
    if (!m_prices.value())
        return m_prices.loadingNotice();
    const PricesResponse &snapshot = *m_prices.value();
    return ConnectionBannerState::messageFor(
        Freshness{.isStale = snapshot.isStale,
                  .hasFailure = snapshot.repeatsLastGood,
                  .refreshAgeSeconds = snapshot.refreshAgeSeconds,
                  .priceCount = snapshot.priceCount});
}
