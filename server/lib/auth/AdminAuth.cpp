/*
 * Creates the one admin account, checks its password and manages its login tokens, with all
 * lasting state in the tables admin_users and admin_tokens. Passwords go through libsodium's slow
 * salted hash, while tokens, being random already, get a fast hash that can be looked up by
 * equality. A password change takes the hash read earlier by passwordHash and succeeds only if the
 * row still holds it. The constructor initialises libsodium first, since the random and hashing
 * calls after it depend on that.
 */
#include "auth/AdminAuth.h"

#include <QFile>

#include <sodium.h>

#include <stdexcept>

namespace
{

void ensureSodium()
{
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure and a second AdminAuth does no harm.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

QString randomHex(int bytes)
{
    // The hex text is twice as long as the byte count: 12 bytes give 24 characters, 32 give 64.
    QByteArray raw(bytes, Qt::Uninitialized);
    randombytes_buf(raw.data(), size_t(raw.size()));
    const QString hex = QString::fromLatin1(raw.toHex());
    sodium_memzero(raw.data(), size_t(raw.size()));
    return hex;
}

} // namespace

AdminAuth::AdminAuth(Database &db, qint64 tokenTtlMs, const QString &initialPassword,
                     const QString &passwordFile)
    : m_db(db), m_tokenTtlMs(tokenTtlMs)
{
    ensureSodium();
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT COUNT(*) FROM admin_users WHERE username = ?"),
                            {QString::fromLatin1(adminUser)});
    // An existing account is left untouched, so a different initialPassword at a later start
    // changes nothing.
    if (q.next() && q.value(0).toInt() > 0)
        return;

    QString password = initialPassword;
    if (password.isEmpty()) {
        password = randomHex(12);
        // Owner-only from its creation on; a file left over from an earlier database goes first.
        QFile::remove(passwordFile);
        QFile file(passwordFile);
        // NewOnly makes the open fail if the file exists, so the permissions given here apply to a
        // file created by this very call.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                       QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw std::runtime_error("cannot write " + passwordFile.toStdString());
        file.write(password.toUtf8() + '\n');
        m_wroteFile = true;
    }
    const QString hash = hashPassword(password);
    if (hash.isEmpty())
        throw std::runtime_error("password hashing ran out of memory");
    m_db.exec(QStringLiteral("INSERT INTO admin_users (username, password_hash) VALUES (?, ?)"),
              {QString::fromLatin1(adminUser), hash});
}

QString AdminAuth::hashPassword(const QString &password)
{
    const QByteArray utf8 = password.toUtf8();
    // The result is a null-terminated ASCII string that carries its own salt and cost settings, so
    // one column is enough to verify against later.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

QByteArray AdminAuth::passwordHash(const QString &username)
{
    QSqlQuery q = m_db.exec(
        QStringLiteral("SELECT password_hash FROM admin_users WHERE username = ?"), {username});
    return q.next() ? q.value(0).toString().toLatin1() : QByteArray();
}

bool AdminAuth::verifyHash(const QByteArray &storedHash, const QString &password)
{
    // passwordHash gives an empty hash for an unknown user, which therefore matches no password.
    if (storedHash.isEmpty())
        return false;
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(storedHash.constData(), utf8.constData(),
                                    quint64(utf8.size())) == 0;
}

bool AdminAuth::replacePassword(const QString &username, const QByteArray &expectedHash,
                                const QString &newHash, const QByteArray &keepTokenHash)
{
    m_db.transaction();
    try {
        // The old hash in the WHERE clause settles races: if two changes both start from hash A
        // and the first stores B, the second matches no row and is rolled back.
        const QSqlQuery update =
            m_db.exec(QStringLiteral("UPDATE admin_users SET password_hash = ? "
                                     "WHERE username = ? AND password_hash = ?"),
                      {newHash, username, QString::fromLatin1(expectedHash)});
        if (update.numRowsAffected() != 1) {
            m_db.rollback();
            return false;
        }
        m_db.exec(QStringLiteral("DELETE FROM admin_tokens WHERE username = ? AND token_hash <> ?"),
                  {username, keepTokenHash});
        m_db.commit();
    } catch (...) {
        m_db.rollback();
        throw;
    }
    return true;
}

QByteArray AdminAuth::hashToken(const QString &token)
{
    const QByteArray utf8 = token.toUtf8();
    QByteArray out(crypto_generichash_BYTES, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char *>(out.data()), size_t(out.size()),
                       reinterpret_cast<const unsigned char *>(utf8.constData()),
                       size_t(utf8.size()), nullptr, 0);
    return out;
}

QString AdminAuth::issueToken(const QString &username, qint64 nowMs)
{
    // Expired rows stay until the next token is issued; until then checkToken can still tell
    // expired from unknown.
    m_db.exec(QStringLiteral("DELETE FROM admin_tokens WHERE expires_at <= ?"), {nowMs});
    const QString token = randomHex(32);
    m_db.exec(QStringLiteral("INSERT INTO admin_tokens (token_hash, username, created_at, "
                             "expires_at) VALUES (?, ?, ?, ?)"),
              {hashToken(token), username, nowMs, nowMs + m_tokenTtlMs});
    return token;
}

AdminAuth::TokenCheck AdminAuth::checkToken(const QString &token, qint64 nowMs)
{
    TokenCheck check;
    if (token.isEmpty())
        return check;
    check.tokenHash = hashToken(token);
    QSqlQuery q = m_db.exec(
        QStringLiteral("SELECT username, expires_at FROM admin_tokens WHERE token_hash = ?"),
        {check.tokenHash});
    if (!q.next()) {
        check.state = TokenState::unknown;
        return check;
    }
    check.username = q.value(0).toString();
    // The expiry instant itself no longer counts, matching the <= in issueToken: issued at 1000
    // with a lifetime of 500, a token is valid at 1499 and expired at 1500.
    check.state = q.value(1).toLongLong() > nowMs ? TokenState::valid : TokenState::expired;
    return check;
}
