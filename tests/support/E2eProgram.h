#pragma once

#include "TaskRunner.h"

#include "presentation/context/AppContext.h"
#include "rivo_config.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// One run of the program against a real rivo-server: its own application context over a data
// directory of its own, with the build's app key.
struct E2eProgram {
    QTemporaryDir dataDir;
    std::unique_ptr<AppContext> scope;

    explicit E2eProgram(const QString &apiBase, AppContext::Options options = AppContext::Options())
    {
        options.config.apiBase = apiBase;
        options.config.appKey = QString::fromLatin1(RivoConfig::appKey);
        options.config.dataDir = dataDir.path();
        scope = std::make_unique<AppContext>(std::move(options));
    }

    // Whether the start-up sync (settings and store profile) has completed.
    bool ready()
    {
        return QTest::qWaitFor([this] {
            return !scope->appSettings()->isLoading() && !scope->storeProfile()->isLoading();
        });
    }

    // Logs in as "admin" through the program's client; "" when the login succeeded, else the
    // Turkish failure text.
    QString login(const QString &password)
    {
        const auto outcome = runTask(scope->adminApi().login(QStringLiteral("admin"), password));
        return outcome.error ? failureText(outcome.error) : QString();
    }
};
