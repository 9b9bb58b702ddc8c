/*
 * Keeps texts in an INI file that is made private to its owner before QSettings opens it, and
 * writes each change out at once.
 */
#include "client/IniKeyValueStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
QString prepared(const QString &filePath)
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QFile file(filePath);
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.close();
    // Applied to an existing file too, so one with wider permissions is narrowed on the next
    // start.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return filePath;
}
} // namespace

IniKeyValueStore::IniKeyValueStore(const QString &filePath)
    : m_settings(prepared(filePath), QSettings::IniFormat)
{
}

std::optional<QString> IniKeyValueStore::value(const QString &key) const
{
    const QVariant v = m_settings.value(key);
    // An absent key gives an invalid QVariant, which keeps it apart from a stored empty text.
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

void IniKeyValueStore::setValue(const QString &key, const QString &value)
{
    m_settings.setValue(key, value);
    m_settings.sync();
}

void IniKeyValueStore::remove(const QString &key)
{
    m_settings.remove(key);
    m_settings.sync();
}
