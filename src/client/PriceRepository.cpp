#include "client/PriceRepository.h"

#include "model/PriceCalculator.h"

#include "client/SignalOrDestroyed.h"

PriceRepository::PriceRepository(PriceApi &api, KeyValueStore &store, Timing timing,
                                 QObject *parent)
    : QObject(parent), m_api(api), m_adminSettings(store), m_timing(timing)
{
}

PriceRepository::~PriceRepository()
{
    dispose();
    // Ends the polls waiting for the server now, while everything they touch still exists; the
    // ones waiting out the retry delay end when their timers go with this object.
    m_api.cancelAll();
}

void PriceRepository::startPolling()
{
    if (m_disposed)
        return;
    stopPolling();
    pollOnce();
    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(currentPollInterval());
    connect(m_timer, &QTimer::timeout, this, [this] { pollOnce(); });
    m_timer->start();
}

void PriceRepository::stopPolling()
{
    if (!m_timer)
        return;
    m_timer->stop();
    m_timer->deleteLater();
    m_timer = nullptr;
}

void PriceRepository::setResting(bool resting)
{
    if (resting == m_resting)
        return;
    m_resting = resting;
    if (!m_timer)
        return;
    if (resting)
        m_timer->start(currentPollInterval());
    else
        startPolling();
}

QCoro::Task<> PriceRepository::pollOnce()
{
    if (m_disposed)
        co_return;
    const quint64 pollNumber = ++m_pollsStarted;
    const Instant startedAt = Instant::nowUtc();
    // The repository outlives every poll only while it is alive; polls that end after its
    // destruction must not touch it.
    QPointer<PriceRepository> self(this);
    struct PollEnd {
        QPointer<PriceRepository> repository;
        ~PollEnd()
        {
            if (repository)
                emit repository->pollEnded();
        }
    } pollEnd{self};
    for (int attempt = 1; attempt <= 2; ++attempt) {
        bool superseded = false;
        bool failed = false;
        PricesResponse snapshot;
        try {
            snapshot = co_await fetchPolled(pollNumber);
        } catch (const Superseded &) {
            superseded = true;
        } catch (...) {
            failed = true;
        }
        if (!self || superseded)
            co_return;
        if (!failed) {
            m_lastGood = snapshot;
            m_lastGoodAt = m_timing.now();
            m_connectionLog.pollSucceeded(Instant::nowUtc());
            publish(snapshot, pollNumber);
            co_return;
        }
        if (m_disposed)
            co_return;
        if (attempt == 1) {
            // A child timer: destroying the repository destroys it and so ends the wait.
            auto *delay = new QTimer(this);
            delay->setSingleShot(true);
            delay->setTimerType(Qt::PreciseTimer);
            delay->start(m_timing.retryDelay);
            co_await SignalOrDestroyed(delay, &QTimer::timeout);
            if (!self)
                co_return;
            delay->deleteLater();
            if (m_disposed)
                co_return;
        }
    }
    m_connectionLog.pollFailed(startedAt);
    emit pollFailed();
    if (m_lastGood && pollNumber > m_lastPublishedPoll &&
        m_timing.now() - m_lastGoodAt >= m_timing.connectionLostAfter) {
        PricesResponse stale = *m_lastGood;
        stale.isStale = true;
        stale.repeatsLastGood = true;
        publish(stale, pollNumber);
    }
}

void PriceRepository::publish(const PricesResponse &snapshot, quint64 pollNumber)
{
    if (m_disposed)
        return;
    m_lastPublishedPoll = pollNumber;
    emit snapshotPublished(snapshot);
}

QCoro::Task<PricesResponse> PriceRepository::fetchPrices()
{
    co_return co_await fetchPolled(std::nullopt);
}

QCoro::Task<PricesResponse> PriceRepository::fetchPolled(std::optional<quint64> pollNumber)
{
    QPointer<PriceRepository> self(this);
    PricesResponse fetched = co_await m_api.fetchPrices();
    if (!self || (pollNumber && *pollNumber <= m_lastPublishedPoll))
        throw Superseded{};

    co_return applyMarginsAndTrend(std::move(fetched));
}

PricesResponse PriceRepository::applyMarginsAndTrend(PricesResponse fetched)
{
    // The snapshot is this poll's own: its records are changed where they are.
    for (RivoPrice &price : fetched.prices) {
        PriceCalculator::recalculateInPlace(price);
        attachDirection(price);
    }
    return fetched;
}

void PriceRepository::attachDirection(RivoPrice &price)
{
    // One look-up: the entry is updated where it is, or added for a product not seen before.
    const auto it = m_trend.find(price.symbol);
    if (it == m_trend.end()) {
        PriceCalculator::attachTrendInPlace(price, std::nullopt, PriceDirection::flat, 0.0);
        m_trend.insert(price.symbol, TrendSnapshot{price.sell, price.direction, price.priceChange});
        return;
    }
    PriceCalculator::attachTrendInPlace(price, it->sell, it->direction, it->priceChange);
    *it = TrendSnapshot{price.sell, price.direction, price.priceChange};
}

void PriceRepository::dispose()
{
    m_disposed = true;
    stopPolling();
}
