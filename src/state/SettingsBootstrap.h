#pragma once

#include "state/AsyncValue.h"

#include <QCoroTask>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <variant>

class SettingsRepository;

// The start-up synchronisation of the settings with the server, started by start(). It completes
// (data state, no value of interest) when the sync has finished or failed: a failed sync is
// dropped and the local copies stay as they were.
//
// After that it reads the settings again every `refreshInterval` (five minutes unless the
// context's options say otherwise) and on refresh(), so that a
// change saved from another device reaches a running board. A re-read that succeeds has
// overwritten the local copies and emits refreshed(); one that fails changes nothing and says
// nothing. One re-read runs at a time: one asked for while another runs follows it, as that one
// may have been answered with what the server held before the reason for asking.
class SettingsBootstrap : public AsyncValue<std::monostate>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
public:
    static constexpr std::chrono::minutes defaultRefreshInterval{5};

    explicit SettingsBootstrap(SettingsRepository &repository,
                               std::chrono::milliseconds refreshInterval = defaultRefreshInterval,
                               QObject *parent = nullptr);
    // Starts the sync, once.
    void start();

    bool isDone() const { return status() == Status::Data; }

    // Reads the settings again now, or once the running re-read has ended (nothing before the
    // start-up sync has completed).
    void refresh();

signals:
    // A re-read has written the server's settings to the local copies.
    void refreshed();

private:
    // `bootstrap` may be gone by the time the sync ends (the scope ended first).
    static QCoro::Task<> sync(SettingsRepository *repository, QPointer<SettingsBootstrap> bootstrap,
                              bool first);
    void finished(bool first, bool succeeded);

    SettingsRepository &m_repository;
    QTimer m_refreshTimer;
    bool m_started = false;
    bool m_running = false;
    bool m_refreshPending = false;
};
