/*
 * Looks for headlines source by source and stops at the first that yields a non-empty list.
 * fetchNews sets the order and catches failures, while the two fetch steps answer with headlines,
 * an empty list or an exception. A feed's body goes from getFeed to readRss, which cleans, filters
 * and labels titles through the static helpers. Searches and cancel() share m_searches: each step
 * compares the number its search began with to the current one before it sends anything.
 */
#include "client/NewsService.h"

#include "client/HttpClient.h"
#include "client/NetworkReplies.h"
#include "client/ReplyReaders.h"
#include "client/SignalOrDestroyed.h"
#include "model/JsonFailures.h"
#include "rivo_config.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QXmlStreamReader>

#include <stdexcept>

namespace
{
// Host fragments by which feedLabel names an outlet, in the order they are checked.
struct Outlet {
    const char *hostFragment;
    const char *label;
};
// The order matters when an address contains two of the fragments: the earlier entry wins.
constexpr Outlet kOutlets[] = {
    {RivoConfig::newsHostInvesting, "Investing"},
    {RivoConfig::newsHostBloombergHt, "Bloomberg HT"},
    {RivoConfig::newsHostDunya, "Dünya"},
    {RivoConfig::newsHostCnbc, "CNBC"},
    {RivoConfig::newsHostGoogle, "Google Haberler"},
};

// Keywords must go through the same folding as the titles in matchesKeywords; an unfolded "altın"
// could never occur in a folded title.
QStringList normalizedKeywords()
{
    QStringList normalized;
    for (const QString &keyword : NewsService::keywords())
        normalized.append(NewsService::normalize(keyword));
    return normalized;
}

} // namespace

NewsService::NewsService(Options options, HttpClient &http, ServerAddress server, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_http(http), m_server(std::move(server))
{
}

NewsService::~NewsService()
{
    // Ends a step still waiting for its reply while the service is whole.
    cancel();
}

void NewsService::cancel()
{
    // The number goes up first: an aborted step resumes inside the abort.
    ++m_searches;
    if (m_inFlight)
        m_inFlight->abort();
    // m_inFlight holds feed replies only. Requests to the store server are identified by the owner
    // that fetchFromApi sets to this service.
    m_http.cancel(this);
}

// A search that began at 3 fails here once cancel() has raised the number to 4, while one started
// afterwards begins at 4 and passes. fetchNews catches the exception, and its remaining steps fail
// at this same check without sending.
void NewsService::throwIfCancelled(quint64 search) const
{
    if (search != m_searches)
        throw HttpClientFailure(QStringLiteral("news search cancelled"));
}

QList<NewsService::Feed> NewsService::builtInFeeds()
{
    // An address gets its rules by position in feedsAt, so this order has to match the tables
    // there.
    return feedsAt({
        QString::fromUtf8(RivoConfig::newsFeedGoogle),
        QString::fromUtf8(RivoConfig::newsFeedInvesting),
        QString::fromUtf8(RivoConfig::newsFeedBloombergHt),
        QString::fromUtf8(RivoConfig::newsFeedDunya),
        QString::fromUtf8(RivoConfig::newsFeedCnbc),
    });
}

QList<NewsService::Feed> NewsService::feedsAt(const QStringList &urls)
{
    // Google News, Investing, Bloomberg HT, Dünya, CNBC.
    static constexpr bool filter[] = {true, true, true, true, false};
    static constexpr bool retry[] = {false, true, true, true, false};
    QList<Feed> feeds;
    // Addresses after the fifth are dropped because the tables hold no rule for them; a shorter
    // list uses the leading rules.
    for (qsizetype i = 0; i < urls.size() && i < 5; ++i)
        feeds.append(Feed{urls.at(i), filter[i], retry[i]});
    return feeds;
}

QList<NewsItem> NewsService::fallbackNews()
{
    return {
        NewsItem(QStringLiteral("Altın fiyatlarında güncel gelişmeler yakından takip ediliyor"),
                 QStringLiteral("Piyasa")),
        NewsItem(QStringLiteral("Döviz kurlarında dolar ve euro hareketliliği sürüyor"),
                 QStringLiteral("Piyasa")),
        NewsItem(QStringLiteral("Merkez bankası kararları döviz ve altın piyasasını etkileyebilir"),
                 QStringLiteral("Ekonomi")),
        NewsItem(QStringLiteral("Küresel piyasalarda ons altın ve petrol fiyatları izleniyor"),
                 QStringLiteral("Küresel")),
        NewsItem(QStringLiteral("Gram altın ve çeyrek altın fiyatlarında gün içi dalgalanma"),
                 QStringLiteral("Altın")),
    };
}

const QStringList &NewsService::keywords()
{
    static const QStringList list = {
        QStringLiteral("altın"),   QStringLiteral("altin"),      QStringLiteral("döviz"),
        QStringLiteral("doviz"),   QStringLiteral("dolar"),      QStringLiteral("euro"),
        QStringLiteral("sterlin"), QStringLiteral("faiz"),       QStringLiteral("fed"),
        QStringLiteral("ons"),     QStringLiteral("gram altın"), QStringLiteral("kur"),
        QStringLiteral("gümüş"),   QStringLiteral("petrol"),     QStringLiteral("merkez bankası"),
        QStringLiteral("borsa"),   QStringLiteral("piyasa"),     QStringLiteral("ekonomi"),
    };
    return list;
}

// With the built-in rules a search makes at most ten reads: two of the server, five of feeds and
// three unfiltered repeats. At the default 12 seconds each, that bounds it at about two minutes.
QCoro::Task<QList<NewsItem>> NewsService::fetchNews()
{
    // Every source's failure is swallowed here: the search only moves on.
    const quint64 search = m_searches;
    try {
        QList<NewsItem> items = co_await fetchFromApi(search);
        if (!items.isEmpty())
            co_return items;
    } catch (const std::exception &) {
    }
    // The loop runs over its own copy of the list, which stays valid while the coroutine is
    // suspended inside the body.
    for (const Feed &feed : QList<Feed>(m_options.feeds)) {
        try {
            QList<NewsItem> items = co_await fetchFromRss(search, feed.url, feed.filterByKeywords);
            // This downloads the feed again. A status other than 200 also gives an empty list and
            // so leads here, whereas an exception skips the repeat and moves on to the next feed.
            if (items.isEmpty() && feed.retryUnfiltered)
                items = co_await fetchFromRss(search, feed.url, false);
            if (!items.isEmpty())
                co_return items;
        } catch (const std::exception &) {
        }
    }
    try {
        QList<NewsItem> items = co_await fetchFromApi(search);
        if (!items.isEmpty())
            co_return items;
    } catch (const std::exception &) {
    }
    co_return fallbackNews();
}

QCoro::Task<HttpResponse> NewsService::getFeed(quint64 search, QUrl url)
{
    throwIfCancelled(search);
    // Feeds of other hosts move now and then: their redirects are followed, never from https to
    // http.
    const Net::Bounds bounds{m_options.timeout, m_options.maxReplyBytes,
                             Net::RedirectRule::upTo(5)};
    QNetworkRequest request(url);
    Net::BoundedRequest::prepare(request, bounds);
    // Frees the reply once this step is done with it, whichever way it ends.
    const NetworkReplies::Holder reply(m_feeds.get(request));
    // Set before the wait so that cancel() can reach this reply while the coroutine is suspended.
    m_inFlight = reply.get();
    const Net::BoundedReply bounded(reply.get(), bounds);
    // A reply that has already finished will not emit the signal again, so it must not be awaited.
    if (!reply->isFinished())
        co_await SignalOrDestroyed(reply.get(), &QNetworkReply::finished);
    m_inFlight = nullptr;

    // The checks run in this order for a reason: a cancelled search must not be reported as a
    // transport failure, and the wait also ends when the reply is destroyed, so the pointer is
    // tested before anything reads through it. Bounds come before the content, so that a body cut
    // off at a limit is not parsed.
    throwIfCancelled(search);
    if (!reply.get())
        throw HttpClientFailure(QStringLiteral("news search cancelled"));
    NetworkReplies::throwIfBreached(bounded, url.toString());
    co_return HttpClient::responseOf(*reply.get());
}

QCoro::Task<QList<NewsItem>> NewsService::fetchFromApi(quint64 search)
{
    throwIfCancelled(search);
    HttpClient::Request request;
    request.url = m_server.endpoint(QStringLiteral("news.php?limit=20"));
    request.timeout = m_options.timeout;
    request.maxBytes = m_options.maxReplyBytes;
    request.owner = this;
    const HttpResponse reply = co_await m_server.send(m_http, std::move(request));
    if (reply.status != 200)
        co_return QList<NewsItem>();

    const nlohmann::ordered_json object = Replies::objectOf(reply);
    QList<NewsItem> items;
    const auto list = object.find("items");
    // A missing or null list counts as no news; a value of another type is an error. fetchNews
    // moves on in both cases.
    if (list == object.end() || list->is_null())
        co_return items;
    if (!list->is_array())
        throw JsonTypeFailure(std::string("\"items\" of the news reply is ") + list->type_name());
    for (const nlohmann::ordered_json &element : *list) {
        NewsItem item = NewsItem::fromJson(element);
        // Entries without a title are skipped before counting, so they do not use up places in
        // maxItems.
        if (item.title().isEmpty())
            continue;
        items.append(std::move(item));
        if (items.size() == maxItems)
            break;
    }
    co_return items;
}

QCoro::Task<QList<NewsItem>> NewsService::fetchFromRss(quint64 search, QString url,
                                                       bool filterByKeywords)
{
    const QUrl address(url);
    const HttpResponse reply = co_await getFeed(search, address);
    if (reply.status != 200)
        co_return QList<NewsItem>();
    // Labels come from the configured address, not from the one a redirect led to.
    co_return readRss(reply.body, url, filterByKeywords);
}

QList<NewsItem> NewsService::readRss(const QByteArray &xml, const QString &feedUrl,
                                     bool filterByKeywords)
{
    // One pass over the document. Inside an <item>, the first direct <title> and <pubDate>
    // children are collected with all text inside them; an <item> nested in another is read as
    // part of the outer one's content.
    QList<NewsItem> items;
    QXmlStreamReader reader(xml);
    // In <rss><channel><item><title> the depth runs 1, 2, 3, 4: itemDepth becomes 3, and only
    // elements at depth 4 are direct children of the item.
    int depth = 0;
    int itemDepth = 0; // depth of the open <item>, 0 when none
    // Points into title or published while their element is open. Its end tag clears the pointer
    // before the item's end tag, so neither optional is reset under it.
    QString *capture = nullptr;
    int captureDepth = 0;
    std::optional<QString> title;
    std::optional<QString> published;

    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            // The qualified name includes the prefix, so <media:title> is not taken for <title>.
            const QStringView name = reader.qualifiedName();
            if (itemDepth == 0 && name == u"item") {
                itemDepth = depth;
                title.reset();
                published.reset();
            } else if (itemDepth != 0 && depth == itemDepth + 1 && !capture) {
                // An empty first <title/> still fills the optional, so a later one is ignored and
                // the item is dropped for its empty title.
                if (name == u"title" && !title)
                    capture = &title.emplace();
                else if (name == u"pubDate" && !published)
                    capture = &published.emplace();
                captureDepth = depth;
            }
            break;
        }
        case QXmlStreamReader::Characters:
            // Text may arrive in several pieces, for instance around nested elements, so it is
            // appended rather than assigned.
            if (capture)
                capture->append(reader.text());
            break;
        case QXmlStreamReader::EndElement:
            // The depth is lowered only after these checks, so here it is still that of the
            // element being closed.
            if (capture && depth == captureDepth)
                capture = nullptr;
            if (itemDepth != 0 && depth == itemDepth) {
                itemDepth = 0;
                const QString cleaned = cleanTitle(title.value_or(QString()));
                // The filter sees the whole title, including a source name after the last " - ",
                // which also stays in the stored title.
                if (!cleaned.isEmpty() && (!filterByKeywords || matchesKeywords(cleaned))) {
                    const QString publishedText = published.value_or(QString()).trimmed();
                    const std::optional<QString> source = extractSource(cleaned);
                    items.append(NewsItem(cleaned, source ? *source : feedLabel(feedUrl),
                                          publishedText.isEmpty()
                                              ? std::nullopt
                                              : NewsItem::readPublishedAt(publishedText)));
                    // Only kept headlines count; items rejected by the filter do not bring the
                    // limit closer.
                    if (items.size() == maxItems)
                        return items;
                }
            }
            --depth;
            break;
        default:
            break;
        }
    }
    // Headlines collected before the error are discarded: a document that breaks off after five
    // good items gives the exception, not those five.
    if (reader.hasError())
        throw RssFormatFailure("RSS is not well-formed XML: " + reader.errorString().toStdString());
    return items;
}

// A keyword matches anywhere in the title, even inside a longer word, so "dolar" also finds
// "dolara". The folded keywords are built once, on the first call.
bool NewsService::matchesKeywords(const QString &title)
{
    static const QStringList normalized = normalizedKeywords();
    const QString text = normalize(title);
    for (const QString &keyword : normalized)
        if (text.contains(keyword))
            return true;
    return false;
}

QString NewsService::normalize(const QString &text)
{
    // Without locale rules "ALTIN" becomes "altin" with a dotted i. Folding ı to i below brings
    // "altın" to the same form, so both spellings match.
    QString lower = text.toLower();
    for (QChar &c : lower) {
        switch (c.unicode()) {
        case u'ı':
            c = u'i';
            break;
        case u'ğ':
            c = u'g';
            break;
        case u'ü':
            c = u'u';
            break;
        case u'ş':
            c = u's';
            break;
        case u'ö':
            c = u'o';
            break;
        case u'ç':
            c = u'c';
            break;
        default:
            break;
        }
    }
    return lower;
}

QString NewsService::feedLabel(const QString &url)
{
    for (const Outlet &outlet : kOutlets)
        if (url.contains(QString::fromUtf8(outlet.hostFragment)))
            return QString::fromUtf8(outlet.label);
    return QStringLiteral("Haber");
}

QString NewsService::cleanTitle(const QString &text)
{
    return text.simplified();
}

std::optional<QString> NewsService::extractSource(const QString &title)
{
    // In "Altın yükseldi - Dünya" the separator is at 14 of 22 characters; 14 is below 19, so the
    // text from 17 on, "Dünya", is the source. Without a separator the index is -1 and the first
    // test fails.
    const qsizetype at = title.lastIndexOf(QStringLiteral(" - "));
    if (at > 0 && at < title.size() - 3)
        return title.mid(at + 3).trimmed();
    return std::nullopt;
}
