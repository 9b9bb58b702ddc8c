#pragma once

#include "model/BoardStatus.h"
#include "state/AsyncValueBase.h"
#include "state/context/ScreenParts.h"
#include "state/models/KeyedListModel.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The rows of the screens page, one per board, keyed by its id, in the server's order (by name).
class AdminBoardListModel : public KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the screens page's model")
public:
    enum Role {
        BoardIdRole = Qt::UserRole + 1,
        NameRole,
        OnlineRole,
        StaleRole,
        ShowingRole,
        ScreenRole,
        LastSeenRole,
        VersionRole,
        LastErrorRole,
        StateTextRole,
    };
    using KeyedListModel::KeyedListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The list as of `nowMs` (milliseconds since the epoch): the relative times are made then.
    void apply(const QList<BoardEntry> &boards, qint64 nowMs);
    // The row's value of one role, by name ("online", "lastSeen", ...), for tests and checks.
    Q_INVOKABLE QVariant value(int row, const QString &role) const;

    // "12 sn önce", "3 dk önce", "2 sa önce", "4 gün önce".
    static QString relativeTime(qint64 agoMs);
    // What the board shows, in words: "Fiyat listesi", "TV vitrin", the admin page's title.
    static QString showing(const QString &route);
    // The prices on the board's screen are older than a minute.
    static bool isStale(const BoardStatus &status);

private:
    struct Row {
        QString key;
        BoardEntry entry;
        qint64 agoMs = 0;
    };
    QList<Row> m_rows;
};

// The screens page ("Ekranlar", "/admin/boards"): every board that reports to the store server,
// online (green) or offline (red), with what it shows, its screen, when it was last seen, its
// version and last error; a board whose prices are older than a minute is marked stale. The list
// is fetched when the page opens and every 5 s while it is open. "Unut" forgets a board (the page
// asks first).
class AdminBoardsScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Reads the store server's admin client (the board list) and the page stack.
    Q_PROPERTY(ScreenParts *parts READ parts WRITE setParts NOTIFY partsChanged REQUIRED)
    Q_PROPERTY(AdminBoardListModel *boards READ boards CONSTANT)
    Q_PROPERTY(AsyncValueBase::Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged)
    Q_PROPERTY(int onlineCount READ onlineCount NOTIFY statusChanged)
public:
    using Clock = std::function<qint64()>; // milliseconds since the epoch

    explicit AdminBoardsScreenModel(QObject *parent = nullptr);

    ScreenParts *parts() const { return m_parts; }
    void setParts(ScreenParts *parts);
    AdminBoardListModel *boards() { return &m_boards; }
    AsyncValueBase::Status status() const { return m_status; }
    QString errorText() const { return m_errorText; }
    int onlineCount() const;

    // Fetches the list now (also every refreshMs while the page is open).
    Q_INVOKABLE void refresh();
    QCoro::Task<> refreshAsync();
    // Forgets a board on the server, then fetches the list again; the outcome comes as `notice`.
    Q_INVOKABLE void forget(const QString &boardId);
    QCoro::Task<> forgetAsync(QString boardId);
    Q_INVOKABLE void back();

    void setClock(Clock clock) { m_clock = std::move(clock); }

    static constexpr int refreshMs = 5000;

signals:
    void partsChanged();
    void statusChanged();
    void notice(const QString &text, int durationMs);

private:
    QPointer<ScreenParts> m_parts;
    QPointer<AdminApi> m_api;
    QPointer<Router> m_router;
    AdminBoardListModel m_boards;
    AsyncValueBase::Status m_status = AsyncValueBase::Status::Loading;
    QString m_errorText;
    QTimer m_timer;
    Clock m_clock;
    bool m_loading = false;
};
