#pragma once

#include "client/HttpClient.h"
#include "client/ServerAddress.h"
#include "model/NewsItem.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <stdexcept>

class QNetworkReply;

// An RSS document that is not well-formed XML, as NewsService::readRss refuses it.
class RssFormatFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Finds the market headlines of the showcase's news band: the store server's news first, then
// the public RSS feeds one after another (titles filtered by market keywords), then the server
// once more, and finally five built-in headlines. fetchNews never fails and never returns an
// empty list; a failing source only moves the search on. Requests run one at a time, each
// limited in time and in size: the store server's through the program's HTTP client and the
// server's address, the RSS feeds of other hosts on the service's own network manager (which
// follows their redirects).
class NewsService : public QObject
{
    Q_OBJECT
public:
    // One entry of the feed list: its address, whether only titles with a market keyword count,
    // and whether a filtered read that kept nothing is followed by an unfiltered one.
    struct Feed {
        QString url;
        bool filterByKeywords = true;
        bool retryUnfiltered = false;
    };

    struct Options {
        QList<Feed> feeds = builtInFeeds();
        std::chrono::milliseconds timeout{12000}; // per request, whole reply
        qint64 maxReplyBytes = 2 * 1024 * 1024;
    };

    // The most headlines one feed read (or the server's list) gives.
    static constexpr int maxItems = 20;

    NewsService(Options options, HttpClient &http, ServerAddress server, QObject *parent = nullptr);
    ~NewsService() override;

    QCoro::Task<QList<NewsItem>> fetchNews();

    // Aborts the request in flight and skips the remaining sources of every search running now:
    // each such fetchNews then ends soon, with the built-in headlines. For a search whose result
    // nobody waits for any more; searches started afterwards run normally.
    void cancel();

    // The five built-in feeds (addresses from the build settings) with their rules.
    static QList<Feed> builtInFeeds();
    // The built-in feed rules with other addresses, in the same order (tests, development).
    static QList<Feed> feedsAt(const QStringList &urls);
    static QList<NewsItem> fallbackNews();
    static const QStringList &keywords();

    // Reads the items of an RSS document (at most maxItems), labelling sources by `feedUrl`.
    // Throws RssFormatFailure when `xml` is not well-formed before maxItems were read.
    static QList<NewsItem> readRss(const QByteArray &xml, const QString &feedUrl,
                                   bool filterByKeywords);

    static bool matchesKeywords(const QString &title);
    // Lower case (no locale rules), then ı→i, ğ→g, ü→u, ş→s, ö→o, ç→c.
    static QString normalize(const QString &text);
    // The outlet of a feed address by the host fragments of the build settings; "Haber" if none.
    static QString feedLabel(const QString &url);
    // Runs of white space become one blank; blanks at both ends go.
    static QString cleanTitle(const QString &text);
    // The text after the last " - " when something follows it and it is not at the start.
    static std::optional<QString> extractSource(const QString &title);

private:
    // The steps of the search, each one source.
    // Each step belongs to one search (`search`, the value of m_searches when it began) and
    // fails at once when that search was cancelled.
    QCoro::Task<QList<NewsItem>> fetchFromApi(quint64 search);
    QCoro::Task<QList<NewsItem>> fetchFromRss(quint64 search, QString url, bool filterByKeywords);
    // One GET of an RSS feed within the time and size limits; throws on transport failures,
    // time-outs and oversized replies. Any HTTP status is returned.
    QCoro::Task<HttpResponse> getFeed(quint64 search, QUrl url);
    void throwIfCancelled(quint64 search) const;

    Options m_options;
    HttpClient &m_http;
    ServerAddress m_server;
    QNetworkAccessManager m_feeds;
    QPointer<QNetworkReply> m_inFlight;
    // Goes up with every cancel(): a search that began under an older value was cancelled.
    quint64 m_searches = 0;
};
