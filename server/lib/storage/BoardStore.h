#pragma once

#include "storage/Database.h"

#include "model/BoardStatus.h"

#include <QString>

#include <vector>

// The boards' last statuses in the server's database (table "boards", created on first use):
// per board its status, when it arrived and whether it was last known online, so that a restart
// knows which boards were already offline.
class BoardStore
{
public:
    explicit BoardStore(Database &db);

    // Every stored board; a row that no longer reads as a status is dropped.
    std::vector<BoardEntry> all();
    void put(const BoardEntry &entry);
    void setOnline(const QString &boardId, bool online);
    // False when no such board was stored.
    bool remove(const QString &boardId);

private:
    Database &m_db;
};
