#pragma once

#include "model/AppSettings.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class TokenStore;

// The five flat routes of the program, its page stack and the guards. go replaces the stack
// with one page, push lays a page on top, pop removes the top page. Every move that lands on a
// guarded path runs its guard first: the showcase path needs a view whose shortest side is at
// least 600 logical pixels (else "/"), the admin paths need a stored, non-empty admin token
// (else "/admin"). The admin guard is asynchronous; a move still waiting for its guard is
// dropped when a later move starts. QML's StackView mirrors the stack through the signals.
// When the server ends the admin session (AdminApi::sessionEnded, SettingsApi::sessionEnded) while
// an admin page is shown, the router goes to the login page with a line saying so (loginNotice) and
// keeps the admin pages it left; enterAdmin() after the next login lays them again.
class Router : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
    Q_PROPERTY(QString location READ location NOTIFY stackChanged)
    Q_PROPERTY(QStringList stack READ stack NOTIFY stackChanged)
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY viewSizeChanged)
    // The line the login page shows after the server ended the session; "" otherwise.
    Q_PROPERTY(QString loginNotice READ loginNotice NOTIFY loginNoticeChanged)
public:
    enum class Guard { None, Vitrin, Admin };
    struct Route {
        QString path;
        QString screen; // the QML file (without ".qml") that shows the path
        QString title;
        Guard guard = Guard::None;
    };

    // The admin guard asks `tokens` for a stored token. The view size is empty until set (the
    // current view's size in logical pixels, until QML binds it).
    explicit Router(TokenStore &tokens, QObject *parent = nullptr);

    // The route table, in registration order.
    static const QList<Route> &routes();
    static const Route *route(const QString &path);
    // "/vitrin" when TV mode is stored on and the device qualifies for the showcase, else "/".
    static QString initialLocationFor(const std::optional<AppSettings> &settings,
                                      bool deviceSupportsTvMode);

    // Lays the initial location's page (after its guard ran) as the only page.
    QCoro::Task<> start(QString initialLocation);
    // start() has been called.
    bool isStarted() const { return m_started; }

    Q_INVOKABLE void go(const QString &path);
    Q_INVOKABLE void push(const QString &path);
    // Removes the top page; a single page stays.
    Q_INVOKABLE void pop();
    // A short message for the user that outlives the page that raised it (the routed
    // application shows it in a snack bar over whatever page is on top).
    Q_INVOKABLE void notify(const QString &text) { emit notice(text); }
    // The desktop's back key (Esc, Alt+Left, when no page took it) and the back action of
    // plain pages: pops when a page lies below, else goes home. Nothing happens on the home
    // screen. A page on top that registered its own way out (setBackHandler) is left through
    // that instead. True when a move was made or handed to the page.
    Q_INVOKABLE bool back();
    // A page with exit steps of its own (the showcase switches TV mode off and leaves full
    // screen) registers them here: while `owner` lives and `path` is on top, back() calls
    // `handler` instead of moving. A later registration for the same path comes first; an
    // owner registers once (a second call replaces its handler).
    void setBackHandler(const QString &path, QObject *owner, std::function<void()> handler);

    // After a login: the admin pages the ended session left, else "/admin/products", replacing
    // the stack. Completes when the pages are laid.
    QCoro::Task<> enterAdmin();
    QString loginNotice() const { return m_loginNotice; }

    // The same moves, completing when the page is shown (or the move was dropped).
    QCoro::Task<> goAsync(QString path);
    QCoro::Task<> pushAsync(QString path);

    // The path after its guards: the path itself or where a guard sent the move.
    QCoro::Task<QString> resolve(QString path);

    // What shows a path: its screen's QML file when the module holds one, else the plain page
    // with the route's title (properties as pageProperties gives them).
    Q_INVOKABLE QUrl pageUrl(const QString &path) const;
    Q_INVOKABLE QVariantMap pageProperties(const QString &path) const;

    QString location() const { return m_stack.isEmpty() ? QString() : m_stack.last(); }
    QStringList stack() const { return m_stack; }
    QSizeF viewSize() const { return m_viewSize; }
    void setViewSize(QSizeF size);

    // The server ended the admin session (connected to AdminApi::sessionEnded and
    // SettingsApi::sessionEnded).
    void sessionEnded();

signals:
    // The stack now holds only `path` (go, and the initial page).
    void replaced(const QString &path);
    void pushed(const QString &path);
    void popped();
    void stackChanged();
    void viewSizeChanged();
    void notice(const QString &text);
    void loginNoticeChanged();

private:
    enum class Move { Replace, Push };
    QCoro::Task<> move(QString path, Move kind);
    void setLoginNotice(const QString &text);

    TokenStore &m_tokens;
    bool m_started = false;
    QSizeF m_viewSize;
    QStringList m_stack;
    quint64 m_moves = 0;

    struct BackHandler {
        QString path;
        QPointer<QObject> owner;
        std::function<void()> run;
    };
    QList<BackHandler> m_backHandlers;
    QStringList m_adminReturn; // the admin pages an ended session left, bottom first
    QString m_loginNotice;
};
