/*
 * Turns the repository's price broadcast into an async value and tracks whether a "cannot reach
 * the server" notice is due. Snapshots and failed polls arrive separately, and m_seenSnapshot
 * decides between them: once one snapshot has arrived, failed polls no longer raise the notice,
 * not even after invalidate().
 */
#include "presentation/providers/PricesStreamValue.h"

#include "client/PriceRepository.h"

const QString PricesStreamValue::unreachableNotice =
    QStringLiteral("Sunucuya ulaşılamıyor — tekrar deneniyor…");

PricesStreamValue::PricesStreamValue(PriceRepository &repository, QObject *parent)
    : AsyncValue<PricesResponse>(parent), m_repository(repository)
{
    connect(&repository, &PriceRepository::pollFailed, this, [this] {
        if (!m_seenSnapshot)
            setUnreachable(true);
    });
}

void PricesStreamValue::start()
{
    if (m_started)
        return;
    m_started = true;
    subscribe();
}

void PricesStreamValue::subscribe()
{
    m_subscription = m_repository.watchPrices().listen([this](const PricesResponse &response) {
        // The flag and the notice are settled before the data is published, and snapshot() comes
        // last so its listeners already read the new value.
        m_seenSnapshot = true;
        setUnreachable(false);
        setData(response);
        emit snapshot();
    });
}

void PricesStreamValue::setUnreachable(bool unreachable)
{
    if (m_unreachable == unreachable)
        return;
    m_unreachable = unreachable;
    emit loadingNoticeChanged();
}

void PricesStreamValue::invalidate()
{
    // Cancelled before subscribing again, so that this value's old subscription does not count as
    // a remaining listener.
    m_subscription.cancel();
    setLoading(true);
    subscribe();
}

void PricesStreamValue::dispose()
{
    m_subscription.cancel();
}
