#pragma once

#include "presentation/state/AsyncValue.h"

#include <variant>

class SettingsRepository;

// The one start-up synchronisation of the settings with the server, started by start(). It
// completes (data state, no value of interest) when the sync has finished or failed: a failed sync
// is dropped and the local copies stay as they were.
class SettingsBootstrap : public AsyncValue<std::monostate>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
public:
    explicit SettingsBootstrap(SettingsRepository &repository, QObject *parent = nullptr);
    // Starts the sync, once.
    void start();

    bool isDone() const { return status() == Status::Data; }

private:
    SettingsRepository &m_repository;
    bool m_started = false;
};
