#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <stdexcept>

// A failure of the store database: it cannot be opened, migrated or written.
class DatabaseFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The server's SQLite database (DATA_DIR/store.db): opens it, creates or migrates the schema,
// and runs statements. Every statement is prepared and takes its values as bound parameters.
class Database
{
public:
    // Opens (creating when missing) the database file at `path`.
    explicit Database(const QString &path);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Prepares `sql`, binds `values` in order and executes it; throws DatabaseFailure.
    QSqlQuery exec(const QString &sql, const QVariantList &values = {});

    void transaction();
    void commit();
    void rollback();

private:
    void migrate();

    QString m_connection;
    QSqlDatabase m_db;
};
