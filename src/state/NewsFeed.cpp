/*
 * Fetches the news through a coroutine and publishes the outcome as a list or an error. start()
 * and invalidate() both go through compute(), which gives each search a number; run() publishes
 * only if that number is still the current one. dispose() raises the number too, so a search that
 * ends afterwards changes nothing.
 */
#include "state/NewsFeed.h"

#include "state/FailureMessage.h"

#include <utility>

NewsFeed::NewsFeed(NewsService &service, QObject *parent)
    : AsyncValue<QList<NewsItem>>(parent), m_service(service)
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
    m_started = true;
    setLoading(true);
    compute();
}

void NewsFeed::dispose()
{
    m_disposed = true;
    ++m_generation;
    if (std::exchange(m_running, false))
        m_service.cancel();
}

void NewsFeed::compute()
{
    // The number goes up first: a cancelled search ends inside cancel().
    const quint64 generation = ++m_generation;
    if (std::exchange(m_running, true))
        m_service.cancel();
    run(this, &m_service, generation);
}

QCoro::Task<> NewsFeed::run(QPointer<NewsFeed> self, NewsService *service, quint64 generation)
{
    QList<NewsItem> items;
    std::exception_ptr failure;
    try {
        items = co_await service->fetchNews();
    } catch (...) {
        failure = std::current_exception();
    }
    // The feed may have been destroyed during the wait. With number 1 against a current 2, a newer
    // search owns m_running, so this one leaves the flag alone.
    if (!self || self->m_generation != generation)
        co_return;
    self->m_running = false;
    if (failure)
        self->setError(failureMessage(failure), true);
    else
        self->setData(std::move(items));
}
