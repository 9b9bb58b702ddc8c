#pragma once

#include "feeds/FeedMap.h"
#include "feeds/MarketFeed.h"
#include "net/BoundedReply.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QNetworkReply;
class QTextStream;

// Raw prices polled from a price provider's JSON over HTTP(S) and read through a FeedMap. One
// request is in flight at a time (a poll due while one runs is skipped); a reply is bounded in
// size (1 MiB), nesting (the JSON reader's depth) and time (the map's time-out); a redirect may
// only stay on the same host and never leave HTTPS; HTTPS peers are verified against the
// system's CAs and any given with --feed-ca.
//
// Each poll replaces the quotes it could read; a product it could not read keeps its last good
// quote, and the reason is logged once per change. The update time is the time of the last poll
// that gave at least one good quote, or the reply's own time where the map names it: then a
// reply whose time cannot be read, is older than a minute or has not advanced for a minute
// gives no good quote.
class HttpFeed : public QObject, public MarketFeed
{
    Q_OBJECT
public:
    using Clock = std::function<qint64()>; // milliseconds since the epoch

    HttpFeed(QUrl url, FeedMap map, const QList<QSslCertificate> &extraCas, Clock clock,
             QObject *parent = nullptr);
    ~HttpFeed() override;

    QString source() const override { return QStringLiteral("http"); }
    QString sourceLabel() const override { return QStringLiteral("Sağlayıcı"); }
    bool tick(qint64 nowMs) override;
    bool hasGoodQuote(const QString &symbol) const override;

    // Polls at once, then every interval of the map.
    void start();
    // Starts one poll unless one is in flight; false when it was skipped.
    bool pollNow();

    const FeedMap &map() const { return m_map; }
    const QUrl &url() const { return m_url; }
    // Why the last poll gave nothing ("" when it was read); and per product, why the last read
    // reply did not give its quote.
    const QString &failure() const { return m_failure; }
    const QHash<QString, QString> &problems() const { return m_problems; }
    qint64 pollsStarted() const { return m_pollsStarted; }
    // The reply's own time read by the last poll (0 when none was read).
    qint64 providerTimeMs() const { return m_providerTimeMs; }

    static constexpr qint64 maxProviderAgeMs = 60000;
    static constexpr qint64 maxReplyBytes = 1024 * 1024;

    // The feed of --feed URL --feed-map FILE [--feed-ca FILE]; throws FeedMapError with one line
    // when the map or the CA file is refused.
    static std::unique_ptr<HttpFeed> create(const QString &url, const QString &mapFile,
                                            const QString &caFile, Clock clock);

    // One poll, waited for on a local event loop.
    void pollAndWait();
    // --check-feed, after `pollAndWait`: the reply's time where the map names one ("time<TAB>
    // ISO 8601"), then per product "SYMBOL<TAB>buy<TAB>sell", with "<TAB>held back: REASON"
    // where `heldWhy` gives one, or "SYMBOL<TAB>not read: REASON". Gives the count of products
    // not read or held back.
    int check(QTextStream &out,
              const std::function<QString(const QString &, const MarketQuote &)> &heldWhy = {});

signals:
    // One poll ended, read or failed.
    void polled();

private:
    void finish(QNetworkReply *reply);
    // Why the reply in flight was ended for breaking its bounds ("" when it was not).
    QString breachText() const;
    void apply(const FeedReading &reading, qint64 nowMs);
    // Why the reply's own time makes it no good quote ("" when it does not, or is not named).
    QString timeFault(const FeedReading &reading, qint64 nowMs);
    void setFailure(const QString &why);
    bool mayRedirectTo(const QUrl &target) const;

    QUrl m_url;
    FeedMap m_map;
    Clock m_clock;
    QNetworkAccessManager m_network;
    QTimer m_interval;
    QPointer<QNetworkReply> m_reply;
    std::optional<Net::BoundedReply> m_bounded; // the bounds of the reply in flight
    QString m_failure;
    QHash<QString, QString> m_problems;
    qint64 m_providerTimeMs = 0;
    qint64 m_providerAdvancedMs = 0; // when the reply's time last advanced, on our clock
    bool m_changed = false;
    bool m_skipLogged = false;
    bool m_skippedThisPoll = false; // a poll was due while this one ran
    qint64 m_pollsStarted = 0;
    QList<QSslCertificate> m_extraCas;
};
