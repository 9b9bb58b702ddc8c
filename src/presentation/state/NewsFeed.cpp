/*
 * Fetches the news with a new service for each run and publishes either the items or a failure
 * text. The methods and the coroutine share a generation number: a run carries the one it began
 * with, and its result counts only while that number is still current.
 */
#include "presentation/state/NewsFeed.h"

#include "presentation/state/FailureMessage.h"

#include <QNetworkAccessManager>

NewsFeed::NewsFeed(NewsService::Options options, QObject *parent)
    : AsyncValue<QList<NewsItem>>(parent), m_options(std::move(options))
{
}

void NewsFeed::start()
{
    if (m_started)
        return;
    m_started = true;
    compute();
}

NewsFeed::~NewsFeed()
{
    dispose();
}

QVariantList NewsFeed::items() const
{
    QVariantList list;
    if (const auto &news = value()) {
        list.reserve(news->size());
        for (const NewsItem &item : *news)
            list.append(QVariant::fromValue(item));
    }
    return list;
}

void NewsFeed::invalidate()
{
    if (m_disposed)
        return;
    // Marked as started so that a later start() does not cancel this fetch and begin another.
    m_started = true;
    setLoading(true);
    compute();
}

void NewsFeed::dispose()
{
    m_disposed = true;
    ++m_generation;
    if (auto running = std::move(m_running))
        running->cancel();
}

void NewsFeed::compute()
{
    // The number goes up first: a cancelled search may end inside cancel().
    const quint64 generation = ++m_generation;
    if (auto previous = std::move(m_running))
        previous->cancel();
    // The service is freed through the event loop: its last step may end inside a signal of
    // the client it owns.
    m_running = std::shared_ptr<NewsService>(
        new NewsService(m_options, std::make_unique<QNetworkAccessManager>()),
        [](NewsService *service) { service->deleteLater(); });
    run(this, m_running, generation);
}

QCoro::Task<> NewsFeed::run(QPointer<NewsFeed> self, std::shared_ptr<NewsService> service,
                            quint64 generation)
{
    QList<NewsItem> items;
    std::exception_ptr failure;
    try {
        items = co_await service->fetchNews();
    } catch (...) {
        failure = std::current_exception();
    }
    // With run 1 pending, invalidate() raises the generation to 2, so run 1 stops here and cannot
    // overwrite the newer state; dispose() outdates a pending run in the same way.
    if (!self || self->m_generation != generation)
        co_return;
    // Cleared before publishing: a listener may call invalidate() from the signal, and a later
    // reset would drop the service just stored by it.
    self->m_running.reset();
    if (failure)
        self->setError(failureMessage(failure), true);
    else
        self->setData(std::move(items));
}
