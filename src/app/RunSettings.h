#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// The two settings a shop's board needs to reach its store server, `api_base` and `app_key`,
// gathered at start from, in order of precedence:
//   1. the command line (--api-base, --app-key);
//   2. the environment (TAVIK_RIVO_API_BASE, TAVIK_RIVO_APP_KEY);
//   3. the user's file, $XDG_CONFIG_HOME/tavik-rivo/tavik-rivo.conf (~/.config/... by default);
//   4. the system files, tavik-rivo/tavik-rivo.conf in each folder of $XDG_CONFIG_DIRS
//      (/etc/xdg by default), the first folder first;
//   5. the values built into the program.
// The files are plain `key = value` lines; blank lines and lines starting with '#' or ';' are
// skipped, and a "[General]" heading is allowed so that a QSettings-written file reads too.
//
// Every value, wherever it came from, is checked: the base must be an https URL whose path is
// /api (plain http is accepted for a server on this machine only: localhost, 127.0.0.0/8 or ::1,
// as local runs and tests use), the key 64 lowercase hexadecimal characters. A bad value, an
// unreadable or malformed file ends the reading with one line that names the file, flag or
// variable and the key, and says what to write instead.
class RunSettings
{
public:
    // Where one value came from, in words for --help and --check: "--api-base",
    // "TAVIK_RIVO_API_BASE", the file's path, or "yerleşik değer".
    struct Value {
        QString value;
        QString source;
    };

    // Everything the reading looks at; fromProcess() fills it for a real run.
    struct Inputs {
        std::optional<QString> apiBaseFlag;
        std::optional<QString> appKeyFlag;
        std::optional<QString> boardNameFlag;
        QProcessEnvironment environment;
        QString builtInApiBase;
        QString builtInAppKey;

        static Inputs fromProcess(std::optional<QString> apiBaseFlag,
                                  std::optional<QString> appKeyFlag,
                                  std::optional<QString> boardNameFlag = std::nullopt);
    };

    static constexpr const char *apiBaseVariable = "TAVIK_RIVO_API_BASE";
    static constexpr const char *appKeyVariable = "TAVIK_RIVO_APP_KEY";
    // Files larger than this are refused without being read.
    static constexpr qint64 maxFileBytes = 64 * 1024;

    // The settings, or nothing with the one line in `error`.
    static std::optional<RunSettings> read(const Inputs &inputs, QString *error);

    // The files looked at, highest precedence first (user file, then the system ones).
    static QStringList configFiles(const QProcessEnvironment &environment);

    // Whether `apiBase` (trailing slashes already removed) is a base the program talks to.
    static bool isValidApiBase(const QString &apiBase);
    static bool isValidAppKey(const QString &appKey);

    const Value &apiBase() const { return m_apiBase; }
    const Value &appKey() const { return m_appKey; }
    // The board's name on the admin's screens page (`board_name`, --board-name): at most 64
    // characters; empty when none was given (the program then uses the host name).
    const Value &boardName() const { return m_boardName; }

    // Two lines for --help and --check: each value (the key shortened) and its source.
    QString describe() const;

private:
    Value m_apiBase;
    Value m_appKey;
    Value m_boardName;
};
