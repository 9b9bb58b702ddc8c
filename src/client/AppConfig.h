#pragma once

#include <QString>
#include <QStringList>

// Where the program finds its server and keeps its files. Built-in values come from the build
// settings; TAVIK_RIVO_DATA_DIR and --data-dir override the data folder. The server's address and
// app key come from the run settings (RunSettings: flags, environment, files), which read
// TAVIK_RIVO_API_BASE.
struct AppConfig {
    QString apiBase;
    QString appKey;
    QString dataDir;
    // The board's name on the admin's screens page; the host name when empty.
    QString boardName;

    // Built-in settings, the data folder from the environment when it names one.
    static AppConfig fromEnvironment();
    // The value a user agent carries: "TavikRivo/<version> (<toolkit>)".
    static QString userAgent();
    // Path of the key-value store file inside dataDir.
    QString storeFilePath() const;
};
