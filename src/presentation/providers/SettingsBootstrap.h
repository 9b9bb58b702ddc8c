#pragma once

#include "presentation/providers/AsyncValue.h"

#include <variant>

class SettingsRepository;

// The one start-up synchronisation of the settings with the server, started when the value is
// created. It completes (data state, no value of interest) when the sync has finished or failed:
// a failed sync is dropped and the local copies stay as they were.
class SettingsBootstrap : public AsyncValue<std::monostate>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the provider scope")
public:
    explicit SettingsBootstrap(SettingsRepository &repository, QObject *parent = nullptr);

    bool isDone() const { return status() == Status::Data; }
};
