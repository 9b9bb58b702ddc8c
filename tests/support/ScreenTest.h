#pragma once

#include "ContextOptions.h"
#include "FakeStoreServer.h"
#include "ScreenView.h"
#include "TaskRunner.h"

#include "state/context/AppContext.h"

#include <QObject>
#include <QQuickView>
#include <QTemporaryDir>

#include <memory>

// The set-up the screen tests share: a scripted store server, an application context over a
// store folder of its own installed as `App`, and the view that shows a screen. A test class
// derives from it and calls setUpScreenTests() in initTestCase(), newServer() and startContext()
// in init() (scripting the server in between where the context reads it at once), and
// closeScreenTest() in cleanup().
class ScreenTest : public QObject
{
protected:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeStoreServer> m_server;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<QQuickView> m_view;

    // What the program sets up before its first window; the admin token is kept in a file.
    static void setUpScreenTests()
    {
        qputenv("TAVIK_RIVO_TOKEN_STORE", "file");
        initScreenTests();
    }

    // A new store folder and a new server, nothing scripted yet.
    void newServer()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<FakeStoreServer>();
    }

    // The options of a context on that server and store folder.
    AppContext::Options serverOptions() const
    {
        return contextOptions(m_server->baseUrl(), m_dir->path());
    }

    // Builds the context and installs it as `App`; with `adminToken`, an admin is logged in.
    void startContext(AppContext::Options options, const QString &adminToken = QString())
    {
        m_context = std::make_unique<AppContext>(std::move(options));
        if (!adminToken.isEmpty())
            runTask(m_context->adminApi()->saveToken(adminToken));
        AppContext::setInstance(m_context.get());
    }

    // The view goes first, then the context, then the server.
    void closeScreenTest()
    {
        m_view.reset();
        AppContext::setInstance(nullptr);
        m_context.reset();
        m_server.reset();
    }
};
