/*
 * Keeps the known boards in one SQL table, a row per board id, with the status stored as JSON
 * text. Entries are written whole or have just their online flag changed, and loading them all
 * also deletes the rows whose status can no longer be read.
 */
#include "storage/BoardStore.h"
#include "storage/BoardsLog.h"

BoardStore::BoardStore(Database &db) : m_db(db)
{
    m_db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS boards ("
                             " board_id TEXT PRIMARY KEY,"
                             " status TEXT NOT NULL,"
                             " last_seen INTEGER NOT NULL,"
                             " online INTEGER NOT NULL)"));
}

std::vector<BoardEntry> BoardStore::all()
{
    std::vector<BoardEntry> entries;
    QStringList unreadable;
    QSqlQuery q =
        m_db.exec(QStringLiteral("SELECT board_id, status, last_seen, online FROM boards"));
    while (q.next()) {
        try {
            BoardEntry entry;
            // Parsing runs with exceptions off: broken text gives a discarded value instead of a
            // parse error, which the catch below would not take.
            entry.status = BoardStatus::fromJson(
                nlohmann::ordered_json::parse(q.value(1).toString().toStdString(), nullptr, false));
            entry.lastSeenMs = q.value(2).toLongLong();
            entry.online = q.value(3).toInt() != 0;
            entries.push_back(entry);
        } catch (const BoardStatusFailure &failure) {
            qCWarning(lcBoards) << "dropping the stored board" << q.value(0).toString() << ":"
                                << failure.message;
            unreadable.append(q.value(0).toString());
        }
    }
    // Deleted only after the loop, so the table does not change while the query is still walking
    // through it.
    for (const QString &id : std::as_const(unreadable))
        remove(id);
    return entries;
}

// Inserts or overwrites in one statement; the conflict clause relies on board_id being the primary
// key.
void BoardStore::put(const BoardEntry &entry)
{
    m_db.exec(QStringLiteral("INSERT INTO boards (board_id, status, last_seen, online) "
                             "VALUES (?, ?, ?, ?) ON CONFLICT(board_id) DO UPDATE SET "
                             "status = excluded.status, last_seen = excluded.last_seen, "
                             "online = excluded.online"),
              {entry.status.boardId, QString::fromStdString(entry.status.toJson().dump()),
               entry.lastSeenMs, entry.online ? 1 : 0});
}

// Leaves last_seen as it is, and an unknown id changes no row.
void BoardStore::setOnline(const QString &boardId, bool online)
{
    m_db.exec(QStringLiteral("UPDATE boards SET online = ? WHERE board_id = ?"),
              {online ? 1 : 0, boardId});
}

// True only when a row was really deleted, so an unknown id gives false.
bool BoardStore::remove(const QString &boardId)
{
    return m_db.exec(QStringLiteral("DELETE FROM boards WHERE board_id = ?"), {boardId})
               .numRowsAffected() > 0;
}
