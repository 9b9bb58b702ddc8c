/*
 * Carries redirect rules onto requests and aborts a reply that goes past its bounds. A caller
 * passes the request through prepare() before sending it, then wraps the reply in a BoundedReply
 * with the same bounds. From there the deadline timer and the reply's own signals lead into
 * breach(), which records one reason and aborts. The two steps depend on each other: under a
 * verified rule the reply waits at a redirect until the handler connected here emits
 * redirectAllowed().
 */
#include "net/BoundedReply.h"

namespace Net
{

RedirectRule::RedirectRule(QNetworkRequest::RedirectPolicy policy, int hops, Check check)
    : m_policy(policy), m_hops(hops), m_check(std::move(check))
{
}

RedirectRule RedirectRule::none()
{
    return RedirectRule(QNetworkRequest::ManualRedirectPolicy, 0, {});
}

RedirectRule RedirectRule::sameOrigin()
{
    return RedirectRule(QNetworkRequest::SameOriginRedirectPolicy, 50, {});
}

RedirectRule RedirectRule::upTo(int hops)
{
    return RedirectRule(QNetworkRequest::NoLessSafeRedirectPolicy, hops, {});
}

RedirectRule RedirectRule::verified(int hops, Check mayGo)
{
    return RedirectRule(QNetworkRequest::UserVerifiedRedirectPolicy, hops, std::move(mayGo));
}

void BoundedRequest::prepare(QNetworkRequest &request, const Bounds &bounds)
{
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, bounds.redirects.policy());
    // The manual policy follows no redirect, so its hop count of 0 has nothing to limit.
    if (bounds.redirects.policy() != QNetworkRequest::ManualRedirectPolicy)
        request.setMaximumRedirectsAllowed(bounds.redirects.hops());
}

BoundedReply::BoundedReply(QNetworkReply *reply, Bounds bounds) : m_bounds(std::move(bounds))
{
    if (m_bounds.deadline) {
        // A child of the reply: it must stay valid while its own signal is delivered, even when
        // the abort ends the owner of this object and with it this object.
        auto *timer = new QTimer(reply);
        timer->setSingleShot(true);
        // A coarse timer may fire up to 5 % early, and a deadline must never end a request
        // before its time.
        timer->setTimerType(Qt::PreciseTimer);
        m_connections.push_back(QObject::connect(
            timer, &QTimer::timeout, reply, [this, reply] { breach(reply, Breach::deadline); }));
        timer->start(*m_bounds.deadline);
        m_timer = timer;
    }
    m_connections.push_back(
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this, reply] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            // A reply without a Content-Length gives an invalid variant and passes here; the count
            // of received bytes bounds it instead. The cap itself is allowed: with maxBytes 1000,
            // a declared 1000 passes and 1001 is a breach.
            if (length.isValid() && length.toLongLong() > m_bounds.maxBytes) {
                // Stored before breach(), since the abort may destroy this object.
                m_declaredLength = length.toLongLong();
                breach(reply, Breach::declaredSize);
            }
        }));
    m_connections.push_back(QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                                             [this, reply](qint64 received, qint64) {
                                                 if (received > m_bounds.maxBytes)
                                                     breach(reply, Breach::receivedSize);
                                             }));
    if (m_bounds.redirects.policy() == QNetworkRequest::UserVerifiedRedirectPolicy) {
        m_connections.push_back(QObject::connect(reply, &QNetworkReply::redirected, reply,
                                                 [this, reply](const QUrl &target) {
                                                     if (m_bounds.redirects.allows(target)) {
                                                         emit reply->redirectAllowed();
                                                         return;
                                                     }
                                                     m_refusedRedirect = target;
                                                     breach(reply, Breach::redirect);
                                                 }));
    }
}

BoundedReply::~BoundedReply()
{
    // The handlers capture this object but are tied to the reply, which may outlive it; left
    // connected, a later signal would reach freed memory.
    for (const auto &connection : m_connections)
        QObject::disconnect(connection);
    if (m_timer)
        m_timer->stop();
}

void BoundedReply::breach(QNetworkReply *reply, Breach why)
{
    if (m_breach != Breach::none)
        return;
    // Set before the abort, because finished() is emitted inside it and its receivers may already
    // ask for the breach.
    m_breach = why;
    // May end the owner of this object, and this object with it: nothing after this line.
    reply->abort();
}

} // namespace Net
