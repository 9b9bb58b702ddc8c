#pragma once

#include <QMetaObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace Net
{

// What a request does with a redirect. The rule is set on the request (BoundedRequest::prepare);
// a redirect that a verified rule refuses ends the reply as a breach of its bounds.
class RedirectRule
{
public:
    using Check = std::function<bool(const QUrl &target)>;

    // No redirect is followed: the 3xx reply is the answer.
    static RedirectRule none();
    // Followed within the request's origin only (scheme, host and port).
    static RedirectRule sameOrigin();
    // Up to `hops` followed, none from https to http.
    static RedirectRule upTo(int hops);
    // Up to `hops` followed, each only when `mayGo` allows its target.
    static RedirectRule verified(int hops, Check mayGo);

    QNetworkRequest::RedirectPolicy policy() const { return m_policy; }
    int hops() const { return m_hops; }
    bool allows(const QUrl &target) const { return !m_check || m_check(target); }

private:
    RedirectRule(QNetworkRequest::RedirectPolicy policy, int hops, Check check);

    QNetworkRequest::RedirectPolicy m_policy;
    int m_hops;
    Check m_check;
};

// The bounds of one reply.
struct Bounds {
    // The whole reply, from the request to its last byte; none waits as long as the peer does.
    std::optional<std::chrono::milliseconds> deadline;
    // The longest body taken, by its declared length or by what has arrived.
    qint64 maxBytes = 0;
    RedirectRule redirects = RedirectRule::none();
};

namespace BoundedRequest
{
// Sets the redirect rule of `bounds` on `request`; the caller sets its own headers.
void prepare(QNetworkRequest &request, const Bounds &bounds);
} // namespace BoundedRequest

// Holds one QNetworkReply to its bounds: aborts it at its deadline, when it declares or delivers
// more than its cap, or at a redirect its rule refuses, and remembers the first breach. The
// caller waits for the reply's own finished() as before and then asks breach(). It may be
// destroyed inside the abort (a coroutine frame that the abort ends): the reply outlives it.
class BoundedReply
{
public:
    enum class Breach { none, deadline, declaredSize, receivedSize, redirect };

    BoundedReply(QNetworkReply *reply, Bounds bounds);
    ~BoundedReply();
    BoundedReply(const BoundedReply &) = delete;
    BoundedReply &operator=(const BoundedReply &) = delete;

    Breach breach() const { return m_breach; }
    bool breached() const { return m_breach != Breach::none; }
    const Bounds &bounds() const { return m_bounds; }
    // The length the reply declared, for Breach::declaredSize.
    qint64 declaredLength() const { return m_declaredLength; }
    // The target a verified rule refused, for Breach::redirect.
    const QUrl &refusedRedirect() const { return m_refusedRedirect; }

private:
    void breach(QNetworkReply *reply, Breach why);

    Bounds m_bounds;
    Breach m_breach = Breach::none;
    qint64 m_declaredLength = 0;
    QUrl m_refusedRedirect;
    QPointer<QTimer> m_timer;
    std::vector<QMetaObject::Connection> m_connections;
};

} // namespace Net
