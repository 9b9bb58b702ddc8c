#include "storage/Database.h"

#include <QSqlError>
#include <QUuid>

Database::Database(const QString &path)
    : m_connection(QStringLiteral("rivo-store-") +
                   QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // Qt registers connections by name for the whole process, so the UUID keeps two Database
    // objects from replacing each other's connection.
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_db.setDatabaseName(path);
    if (!m_db.open())
        throw DatabaseFailure("cannot open " + path.toStdString() + ": " +
                              m_db.lastError().text().toStdString());
    exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    migrate();
}

Database::~Database()
{
    m_db.close();
    // removeDatabase must find no handle still in use, so the member is overwritten with an empty
    // one first.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(m_db);
    if (!query.prepare(sql))
        throw DatabaseFailure("prepare failed: " + query.lastError().text().toStdString());
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw DatabaseFailure("statement failed: " + query.lastError().text().toStdString());
    // The query stands before its first row: a caller reading results must call next first.
    return query;
}

void Database::transaction()
{
    if (!m_db.transaction())
        throw DatabaseFailure("cannot begin a transaction");
}

void Database::commit()
{
    if (!m_db.commit())
        throw DatabaseFailure("commit failed: " + m_db.lastError().text().toStdString());
}

void Database::rollback()
{
    m_db.rollback();
}

void Database::migrate()
{
    QSqlQuery version = exec(QStringLiteral("PRAGMA user_version"));
    const int current = version.next() ? version.value(0).toInt() : 0;
    if (current >= 1)
        return;
    transaction();
    try {
        exec(QStringLiteral("CREATE TABLE products ("
                            " id INTEGER PRIMARY KEY,"
                            " symbol TEXT NOT NULL UNIQUE,"
                            " sort_order INTEGER NOT NULL,"
                            " is_visible INTEGER NOT NULL,"
                            " margin_type TEXT NOT NULL CHECK (margin_type IN ('fixed','percent')),"
                            " buy_margin REAL NOT NULL,"
                            " sell_margin REAL NOT NULL)"));
        exec(QStringLiteral("CREATE TABLE admin_users ("
                            " username TEXT PRIMARY KEY,"
                            " password_hash TEXT NOT NULL)"));
        exec(QStringLiteral("CREATE TABLE admin_tokens ("
                            " token_hash BLOB PRIMARY KEY,"
                            " username TEXT NOT NULL REFERENCES admin_users(username),"
                            " created_at INTEGER NOT NULL,"
                            " expires_at INTEGER NOT NULL)"));
        exec(QStringLiteral("CREATE TABLE settings ("
                            " key TEXT PRIMARY KEY,"
                            " value TEXT NOT NULL)"));
        // The version number is part of the transaction: a failed step leaves neither tables nor
        // version 1, and the next start begins again from 0.
        exec(QStringLiteral("PRAGMA user_version = 1"));
        commit();
    } catch (...) {
        rollback();
        throw;
    }
}
