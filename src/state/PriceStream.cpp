/*
 * Turns the repository's poll signals into the stream's value and its loading notice. Signals
 * count only between start() and dispose(); the m_started check drops what arrives outside that
 * span.
 */
#include "state/PriceStream.h"

#include "client/PriceRepository.h"

const QString PriceStream::unreachableNotice =
    QStringLiteral("Sunucuya ulaşılamıyor — tekrar deneniyor…");

PriceStream::PriceStream(PriceRepository &repository, QObject *parent)
    : AsyncValue<PricesResponse>(parent), m_repository(repository)
{
    // m_seenSnapshot is not cleared by invalidate() or dispose(), so a poll that fails after the
    // first snapshot raises no notice.
    connect(&repository, &PriceRepository::pollFailed, this, [this] {
        if (m_started && !m_seenSnapshot)
            setUnreachable(true);
    });
    connect(&repository, &PriceRepository::snapshotPublished, this,
            [this](const PricesResponse &response) {
                if (!m_started)
                    return;
                m_seenSnapshot = true;
                // The notice goes before the value changes, and snapshot() comes last so that its
                // listeners read the new value.
                setUnreachable(false);
                setData(response);
                emit snapshot();
            });
}

void PriceStream::start()
{
    if (m_started)
        return;
    m_started = true;
    m_repository.startPolling();
}

void PriceStream::setUnreachable(bool unreachable)
{
    if (m_unreachable == unreachable)
        return;
    m_unreachable = unreachable;
    emit loadingNoticeChanged();
}

void PriceStream::invalidate()
{
    setLoading(true);
    if (m_started)
        m_repository.startPolling();
}

void PriceStream::setResting(bool resting)
{
    m_repository.setResting(resting);
}

void PriceStream::dispose()
{
    if (!m_started)
        return;
    m_started = false;
    m_repository.stopPolling();
}
