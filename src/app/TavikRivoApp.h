#pragma once

#include "client/AppConfig.h"
#include "state/context/AppContext.h"

#include <QCoroTask>
#include <QQmlApplicationEngine>
#include <QSize>

class QQuickWindow;

#include <memory>

// The running program: its object graph (AppContext) and the QML engine that shows the root
// view (loading shell, error shell or routed application, see Main.qml). start() prepares the
// window control and the Turkish date data, then builds the object graph and loads the root view.
class TavikRivoApp
{
public:
    // `windowSize`: the desktop window's first size; invalid for the default (1280 x 720, as a
    // desktop runner opens, at most the primary screen's available area). The size decides,
    // with the stored TV mode, whether the program opens on the showcase.
    TavikRivoApp(AppConfig config, QSize windowSize);

    static constexpr QSize defaultWindowSize{1280, 720};
    ~TavikRivoApp();

    // A shop TV's kiosk run: the showcase first, whatever TV mode says. Set before start().
    void setKiosk(bool kiosk) { m_kiosk = kiosk; }
    // The board tells the store server its status (not in a screenshot run).
    void setReportsStatus(bool reports) { m_reportsStatus = reports; }

    // Fails when a preparation fails or the root view does not load.
    QCoro::Task<> start();

    AppContext &context() { return *m_context; }
    // The root view's window once start() has loaded it.
    QQuickWindow *window() const;
    // The window's first size.
    QSize windowSize() const { return m_windowSize; }

private:
    AppConfig m_config;
    QSize m_windowSize;
    bool m_kiosk = false;
    bool m_reportsStatus = false;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};
