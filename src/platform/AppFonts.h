#pragma once

#include <QString>
#include <QStringList>

// Loads the theme's font families (Outfit, Cormorant Garamond, JetBrains Mono) from the TTF files
// of the pinned font packages into the application's font database. Until they are loaded, text
// falls back to the system's fonts. Needs a QGuiApplication.
class AppFonts
{
public:
    struct Report {
        QString directory;       // the folder the files were read from; empty when none was found
        QStringList families;    // the families that loaded, each once
        QStringList failedFiles; // files that were expected but missing or unreadable
    };

    AppFonts() = delete;

    // Folders searched, in order: TAVIK_RIVO_FONTS_DIR, "fonts" next to the executable,
    // "../share/tavik-rivo/fonts" next to it, and the fonts of the development build (its own
    // copies of the weights the board uses, cut down to the letters it shows, or else the
    // source tree's font packages). Each holds the package folders
    // ("outfit/400Regular/Outfit_400Regular.ttf", ...).
    static QStringList searchDirectories();

    // Loads from the first search directory that exists.
    static Report load();
    static Report loadFrom(const QString &directory);
};
