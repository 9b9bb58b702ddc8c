#pragma once

#include <QString>
#include <QStringList>

// Where the program finds its server and keeps its files. Built-in values come from the build
// settings; TAVIK_RIVO_API_BASE / TAVIK_RIVO_DATA_DIR and --api-base / --data-dir override them
// for development, tests and the demo.
struct AppConfig {
    QString apiBase;
    QString appKey;
    QString dataDir;

    // Built-in settings with the environment overrides applied.
    static AppConfig fromEnvironment();
    // The value a user agent carries: "TavikRivo/1.0.3 (<toolkit>)".
    static QString userAgent();
    // Path of the key-value store file inside dataDir.
    QString storeFilePath() const;
};
