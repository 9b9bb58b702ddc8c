#pragma once

#include "storage/BoardStore.h"

#include "model/BoardStatus.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

// Which boards are online. A board is online while statuses keep coming from it; when none came
// for the offline time it goes offline, and it comes back with its next status. Each change is
// logged in one line and emitted as `transition("board_offline" | "board_online", entry)`.
//
// At start the stored boards are read back: one that was offline stays offline without an
// alert; one that was online gets the offline time from the start to report again. At most
// `maxBoards` are kept (a new board replaces the longest-silent one) and a board may report at
// most once per `minReportIntervalMs`. Time comes from the clock.
class BoardWatch : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<qint64()>; // milliseconds since the epoch

    BoardWatch(BoardStore &store, qint64 offlineAfterMs, Clock clock, QObject *parent = nullptr);

    enum class Report { stored, tooSoon };
    Report report(const BoardStatus &status);
    // Forgets a board; false when it is unknown.
    bool forget(const QString &boardId);
    // The boards, by name.
    std::vector<BoardEntry> entries() const;

    // Notices the boards that went silent; the timer of start() calls it.
    void check();
    void start();

    qint64 offlineAfterMs() const { return m_offlineAfterMs; }

    static constexpr int maxBoards = 200;
    static constexpr qint64 minReportIntervalMs = BoardStatus::minReportGap.count();
    static inline const QString offlineEvent = QStringLiteral("board_offline");
    static inline const QString onlineEvent = QStringLiteral("board_online");

signals:
    void transition(const QString &event, const BoardEntry &entry);

private:
    struct Board {
        BoardEntry entry;
        qint64 deadlineMs = 0; // offline when nothing came by then
    };
    void announce(const QString &event, const BoardEntry &entry);
    void dropLongestSilent();

    BoardStore &m_store;
    qint64 m_offlineAfterMs;
    Clock m_clock;
    QHash<QString, Board> m_boards;
    QTimer m_timer;
};
