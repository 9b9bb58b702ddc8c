/*
 * Keeps the page stack as a list of paths and changes it through asynchronous, guarded moves.
 * start(), go() and push() all end in move(), which lets resolve() settle the guards before it
 * touches m_stack and emits the signals. m_moves numbers the moves, so one whose guard finishes
 * late gives way to a newer one. When an admin session ends, its pages wait in m_adminReturn for
 * enterAdmin().
 */
#include "state/router/Router.h"

#include "client/AdminSession.h"
#include "client/TokenStore.h"
#include "platform/DeviceCapabilities.h"

#include <QFile>
#include <QPointer>

namespace
{
const QString kHome = QStringLiteral("/");
const QString kVitrin = QStringLiteral("/vitrin");
const QString kAdminLogin = QStringLiteral("/admin");
const QString kAdminProducts = QStringLiteral("/admin/products");
const QString kModulePrefix = QStringLiteral(":/TavikRivo/");
const QString kPlaceholder = QStringLiteral("RoutePlaceholder");
// A guard never sends a move on more than this many times (the table has no cycles).
constexpr int kMaxRedirects = 5;
} // namespace

Router::Router(TokenStore &tokens, QObject *parent) : QObject(parent), m_tokens(tokens) {}

void Router::sessionEnded()
{
    const Route *current = route(location());
    if (!current || current->guard != Guard::Admin)
        return;
    m_adminReturn.clear();
    // Collected before go() replaces the stack, in stack order: /, /admin/products,
    // /admin/settings saves the last two, and enterAdmin() opens them in that order.
    for (const QString &path : std::as_const(m_stack)) {
        const Route *page = route(path);
        if (page && page->guard == Guard::Admin)
            m_adminReturn.append(path);
    }
    setLoginNotice(AdminSession::endedMessage);
    go(kAdminLogin);
}

void Router::setLoginNotice(const QString &text)
{
    if (text == m_loginNotice)
        return;
    m_loginNotice = text;
    emit loginNoticeChanged();
}

QCoro::Task<> Router::enterAdmin()
{
    // A copy, because the first move away from the login page clears m_adminReturn.
    QStringList pages = m_adminReturn;
    if (pages.isEmpty())
        pages = {kAdminProducts};
    const QPointer<Router> self(this);
    co_await goAsync(pages.takeFirst());
    for (const QString &path : pages) {
        // The router can be destroyed while a move is awaited, so it is checked before each
        // further push.
        if (!self)
            co_return;
        co_await pushAsync(path);
    }
}

const QList<Router::Route> &Router::routes()
{
    static const QList<Route> table = {
        {kHome, QStringLiteral("Boards/HomeScreen"), QStringLiteral("Tavik Rivo"), Guard::None},
        {kVitrin, QStringLiteral("Boards/VitrinScreen"), QStringLiteral("TV Vitrin"),
         Guard::Vitrin},
        {kAdminLogin, QStringLiteral("Admin/AdminLoginScreen"), QStringLiteral("Admin Girişi"),
         Guard::None},
        {kAdminProducts, QStringLiteral("Admin/AdminProductsScreen"),
         QStringLiteral("Ürünler ve Marjlar"), Guard::Admin},
        {QStringLiteral("/admin/settings"), QStringLiteral("Admin/AdminSettingsScreen"),
         QStringLiteral("Ayarlar"), Guard::Admin},
        {QStringLiteral("/admin/boards"), QStringLiteral("Admin/AdminBoardsScreen"),
         QStringLiteral("Ekranlar"), Guard::Admin},
    };
    return table;
}

const Router::Route *Router::route(const QString &path)
{
    for (const Route &candidate : routes()) {
        if (candidate.path == path)
            return &candidate;
    }
    return nullptr;
}

QString Router::initialLocationFor(const std::optional<AppSettings> &settings,
                                   bool deviceSupportsTvMode)
{
    const bool tvMode = settings && settings->tvModeEnabled();
    return tvMode && deviceSupportsTvMode ? kVitrin : kHome;
}

void Router::setViewSize(QSizeF size)
{
    if (size == m_viewSize)
        return;
    m_viewSize = size;
    emit viewSizeChanged();
}

// Follows redirects until a guard lets a path through: /admin/products without a token becomes
// /admin, which has no guard and is returned on the next round. An unknown path comes back
// unchanged, and pageUrl() shows the placeholder for it.
QCoro::Task<QString> Router::resolve(QString path)
{
    for (int redirects = 0; redirects < kMaxRedirects; ++redirects) {
        const Route *target = route(path);
        if (!target)
            co_return path;
        switch (target->guard) {
        case Guard::None:
            co_return path;
        case Guard::Vitrin:
            if (DeviceCapabilities::supportsTvMode(m_viewSize))
                co_return path;
            path = kHome;
            break;
        case Guard::Admin: {
            const std::optional<QString> token = co_await m_tokens.read();
            if (token && !token->isEmpty())
                co_return path;
            path = kAdminLogin;
            break;
        }
        }
    }
    co_return path;
}

QCoro::Task<> Router::move(QString path, Move kind)
{
    // Taken before the guard runs: if move 4 waits for the token while move 5 begins, 4 finds
    // m_moves at 5 and changes nothing.
    const quint64 number = ++m_moves;
    const QPointer<Router> self(this);
    const QString target = co_await resolve(std::move(path));
    // `self` is tested first, since m_moves can't be read once the router is gone.
    if (!self || number != m_moves)
        co_return; // a later move took over while the guard ran
    if (target != kAdminLogin) {
        // Once the user is anywhere but the login page, the ended session is behind them.
        m_adminReturn.clear();
        setLoginNotice(QString());
    }
    if (kind == Move::Replace) {
        m_stack = {target};
        emit replaced(target);
    } else {
        m_stack.append(target);
        emit pushed(target);
    }
    emit stackChanged();
}

QCoro::Task<> Router::start(QString initialLocation)
{
    m_started = true;
    co_await move(std::move(initialLocation), Move::Replace);
}

QCoro::Task<> Router::goAsync(QString path)
{
    co_await move(std::move(path), Move::Replace);
}

QCoro::Task<> Router::pushAsync(QString path)
{
    co_await move(std::move(path), Move::Push);
}

// The task is not awaited, so the stack may still be the old one when this returns.
void Router::go(const QString &path)
{
    goAsync(path);
}

void Router::push(const QString &path)
{
    pushAsync(path);
}

void Router::pop()
{
    // Counted even when no page is removed, so that a move still waiting on its guard is dropped.
    ++m_moves;
    if (m_stack.size() <= 1)
        return;
    m_stack.removeLast();
    emit popped();
    emit stackChanged();
}

bool Router::back()
{
    const QString current = location();
    if (current.isEmpty() || current == kHome)
        return false;
    // Newest first: when two owners registered for the same path, the later one handles the
    // request.
    for (qsizetype i = m_backHandlers.size() - 1; i >= 0; --i) {
        const BackHandler &entry = m_backHandlers.at(i);
        if (entry.owner && entry.path == current) {
            // The handler may register or go away while it runs: call a copy.
            const std::function<void()> run = entry.run;
            run();
            return true;
        }
    }
    // A page alone on the stack, such as /vitrin after start(), has nothing below it and is
    // replaced by the home page.
    if (m_stack.size() > 1)
        pop();
    else
        go(kHome);
    return true;
}

void Router::setBackHandler(const QString &path, QObject *owner, std::function<void()> handler)
{
    // An owner has at most one handler: registering again replaces the earlier one whatever its
    // path, and an empty handler just removes it.
    m_backHandlers.removeIf(
        [owner](const BackHandler &entry) { return !entry.owner || entry.owner == owner; });
    if (owner && handler)
        m_backHandlers.append({path, owner, std::move(handler)});
}

QUrl Router::pageUrl(const QString &path) const
{
    const Route *target = route(path);
    const QString screen = target ? target->screen : kPlaceholder;
    // QFile takes the `:/` form of a resource path and QUrl the `qrc:/` form, so the scheme is
    // added only when the URL is built.
    const QString file = kModulePrefix + screen + QStringLiteral(".qml");
    if (target && QFile::exists(file))
        return QUrl(QStringLiteral("qrc") + file);
    return QUrl(QStringLiteral("qrc") + kModulePrefix + kPlaceholder + QStringLiteral(".qml"));
}

QVariantMap Router::pageProperties(const QString &path) const
{
    // Only the placeholder is given a title and path; a page with its own QML file gets an empty
    // map.
    if (pageUrl(path).fileName() != kPlaceholder + QStringLiteral(".qml"))
        return {};
    const Route *target = route(path);
    return {{QStringLiteral("title"),
             target ? target->title : QStringLiteral("Page not found: %1").arg(path)},
            {QStringLiteral("path"), path}};
}
