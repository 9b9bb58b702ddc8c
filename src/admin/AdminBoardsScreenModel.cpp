/*
 * Polls the store server for its boards and turns the answer into list rows and page state. Parts
 * that carry an API start a fetch and a repeating timer; a fetch ends either in
 * AdminBoardListModel::apply, which updates the rows, or in an error text. Row texts are made when
 * a role is read, but a row's age is fixed at apply, so it moves on only with the next good fetch.
 * Forgetting a board sends its own request and then goes through the same fetch. The coroutines
 * check that the model still exists before they touch it after a request.
 */
#include "admin/AdminBoardsScreenModel.h"

#include "client/AdminApi.h"
#include "state/FailureMessage.h"
#include "state/router/Router.h"

#include <QDateTime>

#include <algorithm>

int AdminBoardListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> AdminBoardListModel::roleNames() const
{
    return {{BoardIdRole, "boardId"},    {NameRole, "name"},       {OnlineRole, "online"},
            {StaleRole, "stale"},        {ShowingRole, "showing"}, {ScreenRole, "screen"},
            {LastSeenRole, "lastSeen"},  {VersionRole, "version"}, {LastErrorRole, "lastError"},
            {StateTextRole, "stateText"}};
}

QVariant AdminBoardListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    const BoardStatus &status = row.entry.status;
    switch (role) {
    case BoardIdRole:
        return status.boardId;
    case NameRole:
        return status.name;
    case OnlineRole:
        return row.entry.online;
    case StaleRole:
        return isStale(status);
    case ShowingRole:
        return showing(status.route) + (status.tvMode ? QStringLiteral(" · TV modu") : QString());
    case ScreenRole:
        return status.screen;
    case LastSeenRole:
        return relativeTime(row.agoMs);
    case VersionRole:
        return status.version;
    case LastErrorRole:
        return status.lastError;
    case StateTextRole:
        if (!row.entry.online)
            return QStringLiteral("Çevrim dışı");
        // Only a stale status reads the price age here: 150 seconds become 150000 ms and read "2
        // dk önce".
        return isStale(status) ? QStringLiteral("Çevrimiçi · fiyatlar eski (%1)")
                                     .arg(relativeTime(*status.priceAgeSeconds * 1000))
                               : QStringLiteral("Çevrimiçi");
    default:
        return {};
    }
}

// A name outside roleNames maps to -1, which data answers with an empty value, as it does for a
// row past the end.
QVariant AdminBoardListModel::value(int row, const QString &role) const
{
    return data(index(row), roleNames().key(role.toUtf8(), -1));
}

void AdminBoardListModel::apply(const QList<BoardEntry> &boards, qint64 nowMs)
{
    QStringList ids;
    for (const BoardEntry &entry : boards)
        ids.append(entry.status.boardId);
    const QStringList keys = uniqueKeys(ids);
    const auto ago = [&](qsizetype i) {
        // A last-seen time ahead of nowMs, as when two clocks differ, counts as 0 ms ago.
        return std::max<qint64>(0, nowMs - boards.at(i).lastSeenMs);
    };
    applyKeys(
        m_rows, keys, [](const Row &row) { return row.key; },
        [&](qsizetype i) {
            return Row{keys.at(i), boards.at(i), ago(i)};
        },
        [&](Row &row, qsizetype i) {
            row.entry = boards.at(i);
            row.agoMs = ago(i);
        });
}

// Whole units, rounded down: 59999 ms is "59 sn önce", 60000 ms "1 dk önce" and 7250000 ms "2 sa
// önce".
QString AdminBoardListModel::relativeTime(qint64 agoMs)
{
    const qint64 seconds = std::max<qint64>(0, agoMs / 1000);
    if (seconds < 60)
        return QStringLiteral("%1 sn önce").arg(seconds);
    if (seconds < 3600)
        return QStringLiteral("%1 dk önce").arg(seconds / 60);
    if (seconds < 86400)
        return QStringLiteral("%1 sa önce").arg(seconds / 3600);
    return QStringLiteral("%1 gün önce").arg(seconds / 86400);
}

QString AdminBoardListModel::showing(const QString &route)
{
    if (route == QLatin1String("/"))
        return QStringLiteral("Fiyat listesi");
    if (route == QLatin1String("/vitrin"))
        return QStringLiteral("TV vitrin");
    // A route the router does not know falls through and is shown as the board sent it.
    if (const Router::Route *known = Router::route(route))
        return QStringLiteral("Yönetim: ") + known->title;
    return route;
}

bool AdminBoardListModel::isStale(const BoardStatus &status)
{
    return BoardStatus::isStale(status.priceAgeSeconds);
}

AdminBoardsScreenModel::AdminBoardsScreenModel(QObject *parent)
    : QObject(parent), m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    // The timer is only set up here; setParts starts it once there is an API to ask.
    m_timer.setInterval(refreshMs);
    connect(&m_timer, &QTimer::timeout, this, &AdminBoardsScreenModel::refresh);
}

void AdminBoardsScreenModel::setParts(ScreenParts *parts)
{
    if (parts == m_parts)
        return;
    m_parts = parts;
    m_api = parts ? parts->adminApi() : nullptr;
    m_router = parts ? parts->router() : nullptr;
    emit partsChanged();
    if (m_api) {
        // The timer's first beat comes only after refreshMs, so the page fetches now instead of
        // staying empty until then.
        refresh();
        m_timer.start();
    } else {
        m_timer.stop();
    }
}

int AdminBoardsScreenModel::onlineCount() const
{
    int online = 0;
    for (int i = 0; i < m_boards.rowCount(); ++i)
        online += m_boards.value(i, QStringLiteral("online")).toBool() ? 1 : 0;
    return online;
}

void AdminBoardsScreenModel::refresh()
{
    // The coroutine runs on after its task is dropped; a failed fetch is caught inside it and ends
    // up in the error text.
    refreshAsync();
}

QCoro::Task<> AdminBoardsScreenModel::refreshAsync()
{
    // One fetch at a time: a beat while one runs is skipped.
    if (!m_api || m_loading)
        co_return;
    m_loading = true;
    QPointer<AdminBoardsScreenModel> self(this);
    QPointer<AdminApi> api = m_api;
    QList<BoardEntry> boards;
    // Carried out of the catch block so that the check for a vanished model comes before either
    // outcome.
    std::exception_ptr failure;
    try {
        boards = co_await api->fetchBoards();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_loading = false;
    if (failure) {
        // The last list stays on screen; the failure shows above it, or alone before any list.
        m_errorText = failureMessage(failure);
        // With three boards on screen a failed fetch leaves the status at Data and only sets the
        // error text; with no rows it becomes Error. Later fetches do not return to Loading, so
        // the list stays up while they run.
        if (m_status != AsyncValueBase::Status::Data || m_boards.rowCount() == 0)
            m_status = AsyncValueBase::Status::Error;
    } else {
        m_errorText.clear();
        m_boards.apply(boards, m_clock());
        m_status = AsyncValueBase::Status::Data;
    }
    // The online count is worked out from the rows and shares this signal, so it is emitted after
    // apply.
    emit statusChanged();
}

void AdminBoardsScreenModel::forget(const QString &boardId)
{
    forgetAsync(boardId);
}

// The id is taken by value: the coroutine keeps its copy while it waits, when the caller's string
// may be gone.
QCoro::Task<> AdminBoardsScreenModel::forgetAsync(QString boardId)
{
    if (!m_api)
        co_return;
    QPointer<AdminBoardsScreenModel> self(this);
    QPointer<AdminApi> api = m_api;
    // The success text stands until the catch block replaces it, so one notice serves both
    // outcomes.
    QString text = QStringLiteral("Ekran unutuldu");
    try {
        co_await api->forgetBoard(boardId);
    } catch (...) {
        text = failureMessage(std::current_exception());
    }
    if (!self)
        co_return;
    emit notice(text, 3000);
    co_await refreshAsync();
}

void AdminBoardsScreenModel::back()
{
    if (m_router)
        m_router->back();
}
