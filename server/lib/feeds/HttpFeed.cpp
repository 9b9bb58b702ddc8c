/*
 * Polls a provider over HTTP and turns its replies into quotes by way of the feed map. A timer
 * calls pollNow(), which keeps at most one request running; finish() takes the reply, checks its
 * bounds, status, JSON and time in turn, and hands a sound one to apply(). m_failure holds what is
 * wrong with the whole reply and m_problems what is wrong with single products, and hasGoodQuote()
 * needs both clear. tick() fetches nothing; it reports whether something changed since it was last
 * called.
 */
#include "feeds/HttpFeed.h"
#include "feeds/FeedLog.h"

#include "model/JsonDocument.h"

#include <QDateTime>
#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTextStream>

HttpFeed::HttpFeed(QUrl url, FeedMap map, const QList<QSslCertificate> &extraCas, Clock clock,
                   QObject *parent)
    : QObject(parent), m_url(std::move(url)), m_map(std::move(map)), m_clock(std::move(clock)),
      m_extraCas(extraCas)
{
    // The feed deletes its replies itself, in finish() or in the destructor.
    m_network.setAutoDeleteReplies(false);
    m_interval.setInterval(m_map.intervalMs());
    connect(&m_interval, &QTimer::timeout, this, [this] { pollNow(); });
}

HttpFeed::~HttpFeed()
{
    m_bounded.reset();
    if (m_reply) {
        // abort() emits finished() at once, which would run finish() on an object being destroyed;
        // disconnecting first prevents that.
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply;
    }
}

std::unique_ptr<HttpFeed> HttpFeed::create(const QString &url, const QString &mapFile,
                                           const QString &caFile, Clock clock)
{
    QList<QSslCertificate> cas;
    if (!caFile.isEmpty()) {
        // FixedString takes the path literally, so a '*' or '[' in it is no wildcard.
        cas = QSslCertificate::fromPath(caFile, QSsl::Pem,
                                        QSslCertificate::PatternSyntax::FixedString);
        // An empty list stops the setup here; otherwise polls would go out without the
        // certificates that were asked for.
        if (cas.isEmpty())
            throw FeedMapError(
                QStringLiteral("--feed-ca %1 holds no PEM certificate").arg(caFile).toStdString());
    }
    return std::make_unique<HttpFeed>(QUrl(url), FeedMap::fromFile(mapFile), cas, std::move(clock));
}

void HttpFeed::pollAndWait()
{
    QEventLoop loop;
    connect(this, &HttpFeed::polled, &loop, &QEventLoop::quit);
    pollNow();
    // Without a reply pending nothing would end the loop. When a poll is already running,
    // pollNow() starts none and the loop waits for that one.
    if (m_reply)
        loop.exec();
}

int HttpFeed::check(QTextStream &out,
                    const std::function<QString(const QString &, const MarketQuote &)> &heldWhy)
{
    if (!m_failure.isEmpty())
        out << m_url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery) << ": " << m_failure
            << "\n";
    if (m_map.updatedAt() && m_providerTimeMs > 0)
        out << "time\t"
            << QDateTime::fromMSecsSinceEpoch(m_providerTimeMs, Qt::UTC).toString(Qt::ISODate)
            << "\n";
    // Counts products held back as well as those not read, so 0 means that every product of the
    // map is usable.
    int unread = 0;
    for (const FeedMap::Entry &entry : m_map.entries()) {
        const auto quote = quotes().constFind(entry.symbol);
        if (quote != quotes().constEnd()) {
            out << entry.symbol << "\t" << QString::number(quote->buy, 'g', 12) << "\t"
                << QString::number(quote->sell, 'g', 12);
            const QString held = heldWhy ? heldWhy(entry.symbol, *quote) : QString();
            if (!held.isEmpty()) {
                ++unread;
                out << "\theld back: " << held;
            }
            out << "\n";
        } else {
            ++unread;
            // A failure of the whole reply goes before the product's own problem, which may stem
            // from an earlier reply.
            out << entry.symbol << "\tnot read: "
                << (m_failure.isEmpty() ? m_problems.value(entry.symbol) : m_failure) << "\n";
        }
    }
    out.flush();
    return unread;
}

void HttpFeed::start()
{
    // The timer first fires after a full interval, so the first poll is made by hand.
    pollNow();
    m_interval.start();
}

bool HttpFeed::tick(qint64)
{
    const bool changed = m_changed;
    m_changed = false;
    return changed;
}

bool HttpFeed::pollNow()
{
    // A slow provider is logged once when polls start to wait for it, and once when a poll ran
    // with none waiting for it again.
    if (m_reply) {
        if (!m_skipLogged)
            qCInfo(lcFeed) << "feed: a poll is still running; the next one waits for it";
        m_skipLogged = true;
        m_skippedThisPoll = true;
        return false;
    }
    // If the timer fires during poll A, both flags are set. The next call starts B and clears
    // m_skippedThisPoll; if B ends in time, the call after that finds it still clear and logs the
    // recovery.
    if (m_skipLogged && !m_skippedThisPoll) {
        qCInfo(lcFeed) << "feed: the provider keeps up with the poll interval again";
        m_skipLogged = false;
    }
    m_skippedThisPoll = false;
    QNetworkRequest request(m_url);
    for (const auto &[name, value] : m_map.headers())
        request.setRawHeader(name, value);
    // Set after the map's headers, so this value and the user agent replace any of the same name
    // given there.
    request.setRawHeader("Accept", "application/json");
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("rivo-server"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    if (!m_extraCas.isEmpty()) {
        // Starts from the default configuration, so the extra certificates add to the usual ones
        // instead of replacing them.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(m_extraCas);
        request.setSslConfiguration(tls);
    }
    const Net::Bounds bounds{std::chrono::milliseconds(m_map.timeoutMs()), maxReplyBytes,
                             Net::RedirectRule::verified(
                                 3, [this](const QUrl &target) { return mayRedirectTo(target); })};
    Net::BoundedRequest::prepare(request, bounds);
    ++m_pollsStarted;
    QNetworkReply *reply = m_network.get(request);
    m_reply = reply;
    m_bounded.emplace(reply, bounds);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
    return true;
}

bool HttpFeed::mayRedirectTo(const QUrl &target) const
{
    const int defaultPort = m_url.scheme() == QLatin1String("https") ? 443 : 80;
    const int targetDefault = target.scheme() == QLatin1String("https") ? 443 : 80;
    const bool leavesTls =
        m_url.scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https");
    return !leavesTls && target.host().compare(m_url.host(), Qt::CaseInsensitive) == 0 &&
           target.port(targetDefault) == m_url.port(defaultPort);
}

QString HttpFeed::breachText() const
{
    if (!m_bounded)
        return {};
    switch (m_bounded->breach()) {
    case Net::BoundedReply::Breach::deadline:
        // Divided as a fraction, so 2500 ms reads as 2.5 s.
        return QStringLiteral("no complete reply within %1 s").arg(m_map.timeoutMs() / 1000.0);
    case Net::BoundedReply::Breach::declaredSize:
        return QStringLiteral("the reply of %1 bytes is larger than 1 MiB")
            .arg(m_bounded->declaredLength());
    case Net::BoundedReply::Breach::receivedSize:
        return QStringLiteral("the reply is larger than 1 MiB");
    case Net::BoundedReply::Breach::redirect:
        return QStringLiteral("refused a redirect to %1: a redirect stays on %2")
            .arg(m_bounded->refusedRedirect().toDisplayString(QUrl::RemoveUserInfo), m_url.host());
    case Net::BoundedReply::Breach::none:
        break;
    }
    return {};
}

void HttpFeed::finish(QNetworkReply *reply)
{
    // A reply that is no longer the current one is ignored.
    if (reply != m_reply)
        return;
    // Cleared first, so that the next poll can start. The reply is still emitting its signal here,
    // hence deleteLater() and no direct delete.
    m_reply = nullptr;
    reply->deleteLater();

    const qint64 now = m_clock();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString why = breachText();
    QByteArray body;
    // The most telling reason wins: a broken bound, then the HTTP status, then the network error,
    // which Qt also sets for statuses such as 404. Status 0 means that no HTTP answer came.
    if (why.isEmpty() && status != 0 && status != 200)
        why = QStringLiteral("HTTP status %1").arg(status);
    else if (why.isEmpty() && reply->error() != QNetworkReply::NoError)
        why = reply->errorString();
    if (why.isEmpty()) {
        // One byte more than allowed is enough to tell a body that is too long from one that just
        // fits.
        body = reply->read(maxReplyBytes + 1);
        if (body.size() > maxReplyBytes)
            why = QStringLiteral("the reply is larger than 1 MiB");
    }
    if (why.isEmpty()) {
        try {
            const auto document =
                JsonDocument::parse(std::string_view(body.constData(), size_t(body.size())));
            const FeedReading reading = m_map.read(document);
            // Checked before apply(), so a reply with a bad time changes no quote.
            why = timeFault(reading, now);
            if (why.isEmpty()) {
                setFailure(QString());
                apply(reading, now);
            }
        } catch (const std::exception &e) {
            why = QStringLiteral("the reply is not JSON (%1)").arg(QString::fromUtf8(e.what()));
        }
    }
    if (!why.isEmpty())
        setFailure(why);
    // Emitted on success and failure alike, once the outcome is stored, as pollAndWait() waits for
    // it.
    emit polled();
}

void HttpFeed::setFailure(const QString &why)
{
    // The same text again is not logged, so an outage gives one line for as long as its reason
    // stays the same.
    if (why == m_failure)
        return;
    if (why.isEmpty())
        qCInfo(lcFeed).noquote() << "feed: the provider answers again";
    else
        qCWarning(lcFeed).noquote()
            << QStringLiteral("feed: %1: %2; every product keeps its last quote")
                   .arg(m_url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery), why);
    m_failure = why;
}

void HttpFeed::apply(const FeedReading &reading, qint64 nowMs)
{
    for (auto it = reading.quotes.begin(); it != reading.quotes.end(); ++it) {
        if (keepQuote(it.key(), *it))
            m_changed = true;
    }
    for (const FeedMap::Entry &entry : m_map.entries()) {
        const QString problem = reading.problems.value(entry.symbol);
        // Compares with the last reading, so a product is logged when its problem appears, changes
        // or goes away.
        if (problem == m_problems.value(entry.symbol))
            continue;
        if (problem.isEmpty()) {
            qCInfo(lcFeed).noquote() << "feed:" << entry.symbol << "is read again";
            m_problems.remove(entry.symbol);
        } else {
            qCWarning(lcFeed).noquote()
                << QStringLiteral("feed: %1 keeps its last quote: %2").arg(entry.symbol, problem);
            m_problems.insert(entry.symbol, problem);
        }
    }
    // A reply without a single quote does not count as a reading. One with the same prices does,
    // since the update time moves on even when no price has.
    if (!reading.quotes.isEmpty()) {
        recordReading(reading.timeMs.value_or(nowMs));
        m_changed = true;
    }
}

QString HttpFeed::timeFault(const FeedReading &reading, qint64 nowMs)
{
    if (!m_map.updatedAt())
        return {};
    if (!reading.timeMs)
        return QStringLiteral("the reply's time cannot be read: %1").arg(reading.timeProblem);
    // Restarts the count when the provider's time moves past the newest one seen, or on the first
    // reading. A reply with an older time does not restart it.
    if (*reading.timeMs > m_providerTimeMs || m_providerAdvancedMs == 0)
        m_providerAdvancedMs = nowMs;
    m_providerTimeMs = std::max(m_providerTimeMs, *reading.timeMs);
    // Texts without the time itself: a lagging provider is logged once, not on every poll.
    if (nowMs - *reading.timeMs >= maxProviderAgeMs)
        return QStringLiteral("the reply's time is more than %1 s old")
            .arg(maxProviderAgeMs / 1000);
    // Catches a time that stands still but lies ahead of this clock, which the age test above
    // would let through for longer.
    if (nowMs - m_providerAdvancedMs >= maxProviderAgeMs)
        return QStringLiteral("the reply's time has not advanced for %1 s")
            .arg(maxProviderAgeMs / 1000);
    return {};
}

bool HttpFeed::hasGoodQuote(const QString &symbol) const
{
    // Quotes stay stored after a failed poll or an unread product, so having one is not enough.
    return m_failure.isEmpty() && !m_problems.contains(symbol) && quotes().contains(symbol);
}
