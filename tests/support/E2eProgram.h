#pragma once

#include "ServerProcess.h"
#include "TaskRunner.h"

#include "rivo_config.h"
#include "state/context/AppContext.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Starts the real rivo-server on a data directory of its own, its admin password `password`,
// with `arguments` besides; the programs the test runs keep their admin token in a file.
inline bool startE2eServer(ServerProcess &server, const QString &password,
                           const QStringList &arguments = {})
{
    qputenv("TAVIK_RIVO_TOKEN_STORE", "file");
    return server.startWithTemporaryData(arguments, ServerProcess::environment(password));
}

// One run of the program against a real rivo-server: its own application context over a data
// directory of its own, with the build's app key.
struct E2eProgram {
    QString apiBase;
    QTemporaryDir dataDir;
    std::unique_ptr<AppContext> context;

    explicit E2eProgram(const QString &apiBase, AppContext::Options options = AppContext::Options())
        : apiBase(apiBase)
    {
        start(std::move(options));
    }

    // Ends this run of the program and starts it again over the same data directory (its local
    // store kept), as a board that is switched off and on.
    void restart(AppContext::Options options = AppContext::Options())
    {
        context.reset();
        start(std::move(options));
    }

    void start(AppContext::Options options)
    {
        options.config.apiBase = apiBase;
        options.config.appKey = QString::fromLatin1(RivoConfig::appKey);
        options.config.dataDir = dataDir.path();
        context = std::make_unique<AppContext>(std::move(options));
    }

    // Whether the start-up sync (settings and store profile) has completed.
    bool ready()
    {
        return QTest::qWaitFor([this] {
            return !context->appSettings()->isLoading() && !context->storeProfile()->isLoading();
        });
    }

    // Logs in as "admin" through the program's client; "" when the login succeeded, else the
    // Turkish failure text.
    QString login(const QString &password)
    {
        const auto outcome = runTask(context->adminApi()->login(QStringLiteral("admin"), password));
        return outcome.error ? failureText(outcome.error) : QString();
    }

    // An admin's start: the start-up sync, then the login; "" when both succeeded, else what
    // went wrong.
    QString startAsAdmin(const QString &password)
    {
        return ready() ? login(password) : QStringLiteral("the start-up sync did not end");
    }
};
