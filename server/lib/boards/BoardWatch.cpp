/*
 * Keeps the stored boards in memory with a deadline for each, and turns reports and silence into
 * online and offline transitions. A report renews the deadline and writes the entry to the store;
 * a timer calls check, which marks boards offline once their deadline has passed. Memory and store
 * are changed together, so that a restart finds the same boards.
 */
#include "boards/BoardWatch.h"
#include "storage/BoardsLog.h"

#include <algorithm>

BoardWatch::BoardWatch(BoardStore &store, qint64 offlineAfterMs, Clock clock, QObject *parent)
    : QObject(parent), m_store(store), m_offlineAfterMs(offlineAfterMs), m_clock(std::move(clock))
{
    const qint64 startMs = m_clock();
    for (const BoardEntry &entry : m_store.all()) {
        // The wait runs from the later of last report and start: last seen at 1000, started at
        // 5000, offline time 3000 gives 8000.
        Board board{entry, std::max(entry.lastSeenMs, startMs) + m_offlineAfterMs};
        m_boards.insert(entry.status.boardId, board);
    }
    // A quarter of the offline time, held between 100 ms and 1 s: 2000 gives 500, 60000 gives
    // 1000.
    m_timer.setInterval(int(std::clamp<qint64>(m_offlineAfterMs / 4, 100, 1000)));
    connect(&m_timer, &QTimer::timeout, this, &BoardWatch::check);
}

void BoardWatch::start()
{
    m_timer.start();
}

BoardWatch::Report BoardWatch::report(const BoardStatus &status)
{
    const qint64 now = m_clock();
    auto it = m_boards.find(status.boardId);
    // If the clock was set back the difference is negative; the second test lets such a report
    // through instead of refusing it until the clock catches up.
    if (it != m_boards.end() && now - it->entry.lastSeenMs < minReportIntervalMs &&
        now >= it->entry.lastSeenMs)
        return Report::tooSoon;
    if (it == m_boards.end()) {
        // Room is made before the insert, so the new board, whose last-seen time is not set yet,
        // cannot be the one dropped.
        if (m_boards.size() >= maxBoards)
            dropLongestSilent();
        it = m_boards.insert(status.boardId, Board{});
        // Already online, so a first report is not announced as a comeback.
        it->entry.online = true;
        qCInfo(lcBoards).noquote()
            << QStringLiteral("new board \"%1\" (%2)").arg(status.name, status.boardId);
    }
    const bool cameBack = !it->entry.online;
    it->entry.status = status;
    it->entry.lastSeenMs = now;
    it->entry.online = true;
    it->deadlineMs = now + m_offlineAfterMs;
    m_store.put(it->entry);
    if (cameBack)
        announce(onlineEvent, it->entry);
    return Report::stored;
}

bool BoardWatch::forget(const QString &boardId)
{
    const QString id = boardId.toLower();
    const bool known = m_boards.remove(id) > 0;
    // The store is asked first: with the operands swapped, a known board would never be removed
    // from it.
    return m_store.remove(id) || known;
}

std::vector<BoardEntry> BoardWatch::entries() const
{
    std::vector<BoardEntry> list;
    list.reserve(size_t(m_boards.size()));
    for (const Board &board : m_boards)
        list.push_back(board.entry);
    std::sort(list.begin(), list.end(), [](const BoardEntry &a, const BoardEntry &b) {
        const int byName = a.status.name.localeAwareCompare(b.status.name);
        return byName != 0 ? byName < 0 : a.status.boardId < b.status.boardId;
    });
    return list;
}

void BoardWatch::check()
{
    const qint64 now = m_clock();
    for (Board &board : m_boards) {
        // Boards already offline are skipped, so each silence is announced once.
        if (!board.entry.online || now < board.deadlineMs)
            continue;
        board.entry.online = false;
        m_store.setOnline(board.entry.status.boardId, false);
        announce(offlineEvent, board.entry);
    }
}

void BoardWatch::announce(const QString &event, const BoardEntry &entry)
{
    qCWarning(lcBoards).noquote() << QStringLiteral("%1: \"%2\" (%3), last seen %4")
                                         .arg(event, entry.status.name, entry.status.boardId,
                                              BoardEntry::istanbulTime(entry.lastSeenMs));
    emit transition(event, entry);
}

void BoardWatch::dropLongestSilent()
{
    const auto oldest =
        std::min_element(m_boards.begin(), m_boards.end(), [](const Board &a, const Board &b) {
            return a.entry.lastSeenMs < b.entry.lastSeenMs;
        });
    if (oldest == m_boards.end())
        return;
    qCInfo(lcBoards).noquote() << QStringLiteral("%1 boards kept: dropping \"%2\" (%3), the "
                                                 "longest silent")
                                      .arg(maxBoards)
                                      .arg(oldest->entry.status.name, oldest->entry.status.boardId);
    // Without this the dropped board would be read back at the next start. No offline transition
    // is emitted for it.
    m_store.remove(oldest->entry.status.boardId);
    m_boards.erase(oldest);
}
