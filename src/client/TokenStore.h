#pragma once

#include "client/KeyValueStore.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// Keeps the admin token, a bearer secret, under "admin_token". Where an OS keychain (secret
// service) answers, the token lives there only; otherwise it lives in the key-value store file,
// which is created readable by its owner only. The token is never logged.
class TokenStore
{
public:
    enum class Backend {
        Automatic, // keychain when a session bus is there, else the store file
        FileOnly,  // the store file only (tests, kiosks without a secret service)
    };

    explicit TokenStore(KeyValueStore &store, Backend backend = backendFromEnvironment());

    QCoro::Task<> save(QString token);
    QCoro::Task<std::optional<QString>> read();
    QCoro::Task<> clear();

    // TAVIK_RIVO_TOKEN_STORE=file selects FileOnly; anything else Automatic.
    static Backend backendFromEnvironment();
    static constexpr const char *key = "admin_token";

private:
    bool keychainAvailable() const;

    KeyValueStore &m_store;
    Backend m_backend;
};
