#pragma once

#include "storage/Database.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The admin account and its tokens. The password is kept only as an argon2id hash
// (crypto_pwhash_str); a token is 256 random bits handed out once as hex and kept only as its
// BLAKE2b hash, with an expiry time. Times are milliseconds since the epoch.
class AdminAuth
{
public:
    static constexpr const char *adminUser = "admin";

    // Creates the admin account when the database has none: with `initialPassword`, or, when
    // that is empty, with a random password written to `passwordFile` (owner-only) so that it
    // never reaches a log. `initialPasswordFileWritten` tells which happened.
    AdminAuth(Database &db, qint64 tokenTtlMs, const QString &initialPassword,
              const QString &passwordFile);

    bool initialPasswordFileWritten() const { return m_wroteFile; }

    // The stored argon2id hash of `username`'s password; empty when there is no such user.
    QByteArray passwordHash(const QString &username);
    // Both slow (tens of milliseconds): for a worker thread. `hashPassword` returns an empty
    // text when hashing ran out of memory.
    static bool verifyHash(const QByteArray &storedHash, const QString &password);
    static QString hashPassword(const QString &password);

    // In one transaction: the new hash replaces the password hash, which must still be
    // `expectedHash` (else nothing changes and the result is false), and every token of
    // `username` but the one whose hash is `keepTokenHash` is revoked.
    bool replacePassword(const QString &username, const QByteArray &expectedHash,
                         const QString &newHash, const QByteArray &keepTokenHash);

    // A new token for `username`, valid for the token lifetime from `nowMs`.
    QString issueToken(const QString &username, qint64 nowMs);

    enum class TokenState { missing, unknown, expired, valid };
    struct TokenCheck {
        TokenState state = TokenState::missing;
        QString username;
        QByteArray tokenHash;
    };
    TokenCheck checkToken(const QString &token, qint64 nowMs);

    static QByteArray hashToken(const QString &token);

private:
    Database &m_db;
    qint64 m_tokenTtlMs;
    bool m_wroteFile = false;
};
