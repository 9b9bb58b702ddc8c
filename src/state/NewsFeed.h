#pragma once

#include "client/NewsService.h"
#include "model/NewsItem.h"
#include "state/AsyncValue.h"

#include <QList>
#include <QVariantList>

// The market headlines as an async value (AppContext::news): loading until the first search ends,
// then the list of NewsItem, never empty. start() begins the first search (once); invalidate()
// starts a new search on the same news service while the previous list stays readable (status
// Loading, hasValue true) until the new one arrives. A search still running when a newer one
// starts is cancelled and its result dropped.
class NewsFeed : public AsyncValue<QList<NewsItem>>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
    // The current (or previous) headlines as NewsItem values; empty while there are none.
    // QML reads `items[i].title`, `items[i].source` ("" when none), `items[i].hasSource`.
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
public:
    explicit NewsFeed(NewsService &service, QObject *parent = nullptr);
    ~NewsFeed() override;

    QVariantList items() const;

    void start();
    bool isStarted() const { return m_started; }
    Q_INVOKABLE void invalidate();
    // Cancels a running search; later results are dropped. Idempotent.
    void dispose();

private:
    void compute();
    static QCoro::Task<> run(QPointer<NewsFeed> self, NewsService *service, quint64 generation);

    NewsService &m_service;
    bool m_running = false;
    quint64 m_generation = 0;
    bool m_started = false;
    bool m_disposed = false;
};
