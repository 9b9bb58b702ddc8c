/*
 * Saves, reads and deletes one token, trying the keychain first when it may be used and turning to
 * the key-value store otherwise. Each operation builds a fresh job, starts it and waits with a
 * time limit; saving and reading treat a timeout like a job error.
 */
#include "client/TokenStore.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace
{
const QString kService = QStringLiteral("TavikRivo");
// A secret service that does not answer within this time counts as absent.
constexpr auto kKeychainTimeout = 3s;

struct JobDeleter {
    // Deletion is left to the event loop, so a job is not destroyed while it may still be
    // delivering its finished signal.
    void operator()(QKeychain::Job *job) const { job->deleteLater(); }
};
template <typename JobT> using JobPtr = std::unique_ptr<JobT, JobDeleter>;

template <typename JobT> JobPtr<JobT> makeJob()
{
    JobPtr<JobT> job(new JobT(kService));
    // Jobs delete themselves after finishing by default, which would leave the unique_ptr dangling
    // and error() or textData() reading freed memory.
    job->setAutoDelete(false);
    job->setKey(QString::fromLatin1(TokenStore::key));
    return job;
}

// Runs a started job; false when it did not finish in time.
QCoro::Task<bool> finished(QKeychain::Job *job)
{
    // The optional is empty on a timeout. A value means only that the job ended, so save() and
    // read() also check error().
    const auto result = co_await qCoro(job, &QKeychain::Job::finished, kKeychainTimeout);
    co_return result.has_value();
}
} // namespace

TokenStore::TokenStore(KeyValueStore &store, Backend backend) : m_store(store), m_backend(backend)
{
}

TokenStore::Backend TokenStore::backendFromEnvironment()
{
    return qEnvironmentVariable("TAVIK_RIVO_TOKEN_STORE") == QLatin1String("file")
               ? Backend::FileOnly
               : Backend::Automatic;
}

bool TokenStore::keychainAvailable() const
{
    // Without a session bus address no job is started, and callers go straight to the store
    // without waiting for the time-out.
    return m_backend == Backend::Automatic &&
           !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

QCoro::Task<> TokenStore::save(QString token)
{
    const QString fileKey = QString::fromLatin1(key);
    if (keychainAvailable()) {
        auto job = makeJob<QKeychain::WritePasswordJob>();
        job->setTextData(token);
        job->start();
        if (co_await finished(job.get()) && job->error() == QKeychain::NoError) {
            m_store.remove(fileKey); // no copy in the clear once the keychain holds it
            co_return;
        }
    }
    m_store.setValue(fileKey, token);
}

QCoro::Task<std::optional<QString>> TokenStore::read()
{
    if (keychainAvailable()) {
        auto job = makeJob<QKeychain::ReadPasswordJob>();
        job->start();
        // A missing keychain entry also ends in an error, so a token kept in the store is still
        // found below.
        if (co_await finished(job.get()) && job->error() == QKeychain::NoError)
            co_return job->textData();
    }
    co_return m_store.value(QString::fromLatin1(key));
}

QCoro::Task<> TokenStore::clear()
{
    if (keychainAvailable()) {
        auto job = makeJob<QKeychain::DeletePasswordJob>();
        job->start();
        co_await finished(job.get());
    }
    // Runs whatever the keychain answered, since an earlier save may have fallen back to the
    // store.
    m_store.remove(QString::fromLatin1(key));
}
