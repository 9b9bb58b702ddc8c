#pragma once

#include "client/KeyValueStore.h"

#include <QSettings>

// KeyValueStore over a QSettings INI file. The file is created readable and writable by its
// owner only, since it may hold the admin token when no OS keychain answers.
class IniKeyValueStore : public KeyValueStore
{
public:
    explicit IniKeyValueStore(const QString &filePath);

    std::optional<QString> value(const QString &key) const override;
    void setValue(const QString &key, const QString &value) override;
    void remove(const QString &key) override;

    QString filePath() const { return m_settings.fileName(); }

private:
    mutable QSettings m_settings;
};
