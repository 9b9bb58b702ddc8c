/*
 * Settles the server address, app key and board name for one run by merging sources from weakest
 * to strongest, then checking only the winners. read() starts from the built-in values, lays the
 * configuration files over them in reverse of configFiles() order, then the environment, then the
 * flags. Each value carries its source along so that an error can name it. Cleaning comes after
 * merging and before the checks, which expect trimmed text. The first problem ends the reading, so
 * half-filled settings do not come out.
 */
#include "app/RunSettings.h"

#include "model/BoardStatus.h"
#include "rivo_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace
{
const QString kApiBase = QStringLiteral("api_base");
const QString kAppKey = QStringLiteral("app_key");
const QString kBoardName = QStringLiteral("board_name");
const QString kBuiltIn = QStringLiteral("yerleşik değer");
const QString kFileName = QStringLiteral("tavik-rivo/tavik-rivo.conf");

// One file's values with the line each came from.
struct FileValues {
    QString path;
    // An unset optional means the file does not mention the key; an empty string means it does,
    // with nothing after the '='. read() replaces an earlier value in the second case but not in
    // the first.
    std::optional<QString> apiBase;
    std::optional<QString> appKey;
    std::optional<QString> boardName;
};

// A value as it may appear in a message: no control characters, not longer than a line.
QString shown(const QString &value)
{
    QString text;
    for (const QChar c : value)
        text.append(c.isPrint() ? c : QChar(u'?'));
    if (text.size() > 80)
        text = text.left(77) + QStringLiteral("...");
    return text;
}

// isValidApiBase() compares the path with "/api" exactly, so a base ending in "/api//" has to end
// in "/api" first. Text made only of slashes ends up empty.
QString chopSlashes(QString value)
{
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    return value;
}

// Reads one file; nothing (and no error) when it does not exist.
std::optional<FileValues> readFile(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    FileValues values;
    values.path = path;
    // A folder at this path is an error, not a missing file: passing over it would silently give
    // way to weaker sources.
    if (!info.isFile()) {
        *error = QStringLiteral("%1 bir dosya değil; yerine ayar dosyasını koyun.").arg(path);
        return std::nullopt;
    }
    if (info.size() > RunSettings::maxFileBytes) {
        *error = QStringLiteral("%1 çok büyük (%2 bayt, en çok %3); yalnız api_base ve app_key "
                                "satırlarını bırakın.")
                     .arg(path)
                     .arg(info.size())
                     .arg(RunSettings::maxFileBytes);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1 okunamıyor (%2); dosyanın izinlerini düzeltin.")
                     .arg(path, file.errorString());
        return std::nullopt;
    }
    // Asking for one byte beyond the limit shows a file that grew after the size check, or whose
    // reported size was too small: 65536 bytes pass, 65537 do not.
    const QByteArray bytes = file.read(RunSettings::maxFileBytes + 1);
    if (bytes.size() > RunSettings::maxFileBytes) {
        *error = QStringLiteral("%1 çok büyük; yalnız api_base ve app_key satırlarını bırakın.")
                     .arg(path);
        return std::nullopt;
    }
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // Trimming also drops the carriage return of files with Windows line ends.
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) ||
            line.startsWith(QLatin1Char(';')) || line == QLatin1String("[General]"))
            continue;
        // Only the first '=' divides the line, so a value may contain more of them. A line
        // starting with '=' has an empty key and ends as an unknown one.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            *error = QStringLiteral("%1, satır %2: \"anahtar = değer\" biçiminde değil; satırı "
                                    "düzeltin ya da başına # koyun.")
                         .arg(path)
                         .arg(i + 1);
            return std::nullopt;
        }
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // A key given twice in one file keeps its last value.
        if (key == kApiBase) {
            values.apiBase = value;
        } else if (key == kAppKey) {
            values.appKey = value;
        } else if (key == kBoardName) {
            values.boardName = value;
        } else {
            *error = QStringLiteral("%1, satır %2: bilinmeyen anahtar \"%3\"; yalnız api_base, "
                                    "app_key ve board_name okunur.")
                         .arg(path)
                         .arg(i + 1)
                         .arg(shown(key));
            return std::nullopt;
        }
    }
    return values;
}

// The source as a message names it: a flag or a file as it is, a variable with its kind.
QString sourceInMessage(const QString &source)
{
    if (source == QLatin1String(RunSettings::apiBaseVariable) ||
        source == QLatin1String(RunSettings::appKeyVariable))
        return source + QStringLiteral(" ortam değişkeni");
    return source;
}
} // namespace

RunSettings::Inputs RunSettings::Inputs::fromProcess(std::optional<QString> apiBaseFlag,
                                                     std::optional<QString> appKeyFlag,
                                                     std::optional<QString> boardNameFlag)
{
    Inputs inputs;
    inputs.apiBaseFlag = std::move(apiBaseFlag);
    inputs.appKeyFlag = std::move(appKeyFlag);
    inputs.boardNameFlag = std::move(boardNameFlag);
    inputs.environment = QProcessEnvironment::systemEnvironment();
    inputs.builtInApiBase = QString::fromUtf8(RivoConfig::apiBase);
    inputs.builtInAppKey = QString::fromUtf8(RivoConfig::appKey);
    return inputs;
}

QStringList RunSettings::configFiles(const QProcessEnvironment &environment)
{
    // Relative folders in the XDG variables are ignored, as the base directory rules say.
    QStringList files;
    QString home = environment.value(QStringLiteral("XDG_CONFIG_HOME"));
    // An unset variable reads as empty text, which is not absolute, so it falls back to HOME like
    // a relative one. Without an absolute HOME there is no user file.
    if (!QDir::isAbsolutePath(home)) {
        const QString userHome = environment.value(QStringLiteral("HOME"));
        home = QDir::isAbsolutePath(userHome) ? userHome + QStringLiteral("/.config") : QString();
    }
    if (!home.isEmpty())
        files << QDir::cleanPath(home + QLatin1Char('/') + kFileName);

    QString dirs = environment.value(QStringLiteral("XDG_CONFIG_DIRS"));
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    for (const QString &dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (!QDir::isAbsolutePath(dir))
            continue;
        const QString file = QDir::cleanPath(dir + QLatin1Char('/') + kFileName);
        // cleanPath() makes "/etc/xdg" and "/etc/xdg/" give the same path, so a folder listed
        // twice is read once, at its first and strongest place.
        if (!files.contains(file))
            files << file;
    }
    return files;
}

bool RunSettings::isValidApiBase(const QString &apiBase)
{
    if (apiBase.size() > 2048)
        return false;
    const QUrl url(apiBase, QUrl::StrictMode);
    // The path must match in full: "/api" passes, "/api/v1" and "/api/" do not. A port is not
    // restricted.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() ||
        url.hasFragment() || url.path() != QLatin1String("/api"))
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    // Plain http only to a server on this machine (local runs, tests, a package check).
    if (url.scheme() != QLatin1String("http"))
        return false;
    // A host name other than localhost does not parse as an address and so is not loopback; no
    // name lookup takes place.
    return url.host() == QLatin1String("localhost") || QHostAddress(url.host()).isLoopback();
}

bool RunSettings::isValidAppKey(const QString &appKey)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}$"));
    return pattern.match(appKey).hasMatch();
}

std::optional<RunSettings> RunSettings::read(const Inputs &inputs, QString *error)
{
    RunSettings settings;
    settings.m_apiBase = {inputs.builtInApiBase, kBuiltIn};
    settings.m_appKey = {inputs.builtInAppKey, kBuiltIn};

    // Lowest precedence first: each later source replaces what the earlier ones gave.
    QStringList files = configFiles(inputs.environment);
    // With a user file U and system files A and B, configFiles() gives U, A, B; reading B, A, U
    // lets U have the last word.
    std::reverse(files.begin(), files.end());
    for (const QString &path : files) {
        QString fileError;
        const std::optional<FileValues> values = readFile(path, &fileError);
        // readFile() returns nothing both for a missing file and for a bad one; only the error
        // text tells them apart. A bad file ends the reading even when flags would have replaced
        // its values.
        if (!fileError.isEmpty()) {
            *error = fileError;
            return std::nullopt;
        }
        if (!values)
            continue;
        // Keys are replaced one by one: if a system file sets both and the user's file only
        // app_key, the address still comes from the system file.
        if (values->apiBase)
            settings.m_apiBase = {*values->apiBase, path};
        if (values->appKey)
            settings.m_appKey = {*values->appKey, path};
        if (values->boardName)
            settings.m_boardName = {*values->boardName, path};
    }

    // An empty variable counts as unset, as it always has for the server's address.
    const QString apiBaseFromEnvironment = inputs.environment.value(QLatin1String(apiBaseVariable));
    if (!apiBaseFromEnvironment.isEmpty())
        settings.m_apiBase = {apiBaseFromEnvironment, QLatin1String(apiBaseVariable)};
    const QString appKeyFromEnvironment = inputs.environment.value(QLatin1String(appKeyVariable));
    if (!appKeyFromEnvironment.isEmpty())
        settings.m_appKey = {appKeyFromEnvironment, QLatin1String(appKeyVariable)};

    // A flag given with empty text still counts, unlike an empty variable, so an empty --api-base
    // is refused below and not ignored.
    if (inputs.apiBaseFlag)
        settings.m_apiBase = {*inputs.apiBaseFlag, QStringLiteral("--api-base")};
    if (inputs.appKeyFlag)
        settings.m_appKey = {*inputs.appKeyFlag, QStringLiteral("--app-key")};
    if (inputs.boardNameFlag)
        settings.m_boardName = {*inputs.boardNameFlag, QStringLiteral("--board-name")};

    // Blanks go first, since a blank after the last slash would hide that slash from
    // chopSlashes(). A bad value that a stronger source replaced is not looked at.
    settings.m_apiBase.value = chopSlashes(settings.m_apiBase.value.trimmed());
    settings.m_appKey.value = settings.m_appKey.value.trimmed();
    settings.m_boardName.value = settings.m_boardName.value.trimmed();
    const QString &name = settings.m_boardName.value;
    // Length is counted in UTF-16 units. Characters outside the basic plane, such as most emoji,
    // are refused, because their surrogate halves are not printable on their own. An empty name
    // passes.
    if (name.size() > BoardStatus::maxNameLength ||
        std::any_of(name.begin(), name.end(), [](QChar c) { return !c.isPrint(); })) {
        *error = QStringLiteral("%1: board_name geçersiz (\"%2\"); en çok %3 karakterlik, tek "
                                "satırlık bir ad yazın, ör. Vitrin TV.")
                     .arg(sourceInMessage(settings.m_boardName.source), shown(name))
                     .arg(BoardStatus::maxNameLength);
        return std::nullopt;
    }
    if (!isValidApiBase(settings.m_apiBase.value)) {
        *error =
            QStringLiteral("%1: api_base geçersiz (\"%2\"); /api ile biten bir https adresi "
                           "yazın, ör. https://fiyat.ornek.com.tr/api.")
                .arg(sourceInMessage(settings.m_apiBase.source), shown(settings.m_apiBase.value));
        return std::nullopt;
    }
    if (!isValidAppKey(settings.m_appKey.value)) {
        // The key itself stays out of the logs.
        *error = QStringLiteral("%1: app_key geçersiz (%2 karakter); sunucudaki "
                                "/etc/rivo-server/env dosyasının RIVO_APP_KEY değerini (64 küçük "
                                "onaltılık karakter) yazın.")
                     .arg(sourceInMessage(settings.m_appKey.source))
                     .arg(settings.m_appKey.value.size());
        return std::nullopt;
    }
    return settings;
}

QString RunSettings::describe() const
{
    // Passing all four strings to one arg() call fills the places in a single pass, so a "%2"
    // inside a value stays as it is.
    return QStringLiteral("api_base = %1 (kaynak: %2)\napp_key = %3... (kaynak: %4)")
        .arg(m_apiBase.value, m_apiBase.source, m_appKey.value.left(8), m_appKey.source);
}
