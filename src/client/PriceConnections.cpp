/*
 * Picks the network manager for the next price request by counting the unfinished replies each one
 * still owns.
 */
#include "client/PriceConnections.h"

#include <QNetworkReply>

namespace
{
int requestsInFlight(const QNetworkAccessManager &manager)
{
    int count = 0;
    // Replies are the manager's children until they are deleted; finished ones hold no connection.
    for (const QNetworkReply *reply :
         manager.findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly)) {
        if (!reply->isFinished())
            ++count;
    }
    return count;
}
} // namespace

QNetworkAccessManager *PriceConnections::acquire()
{
    // The scan starts at the first manager, so a later one is used only while those before it are
    // full.
    for (const auto &manager : m_managers) {
        if (requestsInFlight(*manager) < connectionsPerManager)
            return manager.get();
    }
    if (int(m_managers.size()) >= maxManagers)
        return nullptr;
    auto manager = std::make_unique<QNetworkAccessManager>();
    manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    // Growing the vector moves only the owning pointers, so managers handed out earlier stay
    // valid.
    m_managers.push_back(std::move(manager));
    return m_managers.back().get();
}
