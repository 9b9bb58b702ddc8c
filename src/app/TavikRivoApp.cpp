#include "app/TavikRivoApp.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QQuickWindow>
#include <QScreen>
#include <QUrl>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace
{
// The price poll's period from TAVIK_RIVO_POLL_MS (the showcase benchmark's faster feed), whole
// milliseconds from 100 to 60000; the repository's own period without the variable or with a
// value outside those bounds (said once on standard error).
std::chrono::milliseconds pollIntervalFromEnvironment(std::chrono::milliseconds fallback)
{
    const QByteArray value = qgetenv("TAVIK_RIVO_POLL_MS");
    if (value.isEmpty())
        return fallback;
    bool ok = false;
    const int ms = value.toInt(&ok);
    if (!ok || ms < 100 || ms > 60000) {
        std::fprintf(stderr,
                     "tavik-rivo: TAVIK_RIVO_POLL_MS must be 100 to 60000; polling every "
                     "%lld ms\n",
                     static_cast<long long>(fallback.count()));
        return fallback;
    }
    return std::chrono::milliseconds(ms);
}

QSize firstWindowSize(QSize requested)
{
    if (requested.isValid())
        return requested;
    QSize size = TavikRivoApp::defaultWindowSize;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    return size;
}
} // namespace

TavikRivoApp::TavikRivoApp(AppConfig config, QSize windowSize)
    : m_config(std::move(config)), m_windowSize(firstWindowSize(windowSize))
{
}

TavikRivoApp::~TavikRivoApp()
{
    // The views go before the objects they read.
    m_engine.reset();
    m_context.reset();
}

QCoro::Task<> TavikRivoApp::start()
{
    // Qt carries its locale data built in; make sure the Turkish one is there before the first
    // date is formatted.
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    if (turkish.language() != QLocale::Turkish)
        throw std::runtime_error("Turkish locale data is not available");

    // English (United States) is the program's one declared locale: the toolkit's own texts stay
    // English and number fields read "1.5" the same way on every machine. Every Turkish text
    // and number format of the program is its own.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    // The local store keeps the settings and the admin token: without a folder it can write,
    // every change would be lost without a word.
    const QString dataDir = m_config.dataDir;
    if (!QDir().mkpath(dataDir) || !QFileInfo(dataDir).isWritable())
        throw std::runtime_error(
            QStringLiteral("the local store folder %1 is not writable").arg(dataDir).toStdString());

    AppContext::Options options;
    options.config = m_config;
    options.kiosk = m_kiosk;
    options.reportsStatus = m_reportsStatus;
    options.timing.pollInterval = pollIntervalFromEnvironment(options.timing.pollInterval);
    m_context = std::make_unique<AppContext>(std::move(options));
    AppContext::setInstance(m_context.get());
    co_await m_context->platform()->fullscreen().ensureInitialized();

    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    m_engine->setInitialProperties({{QStringLiteral("width"), m_windowSize.width()},
                                    {QStringLiteral("height"), m_windowSize.height()}});
    m_engine->load(QUrl(QStringLiteral("qrc:/TavikRivo/Main.qml")));
    if (m_engine->rootObjects().isEmpty())
        throw std::runtime_error("the root view did not load");
}

QQuickWindow *TavikRivoApp::window() const
{
    if (!m_engine || m_engine->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
}
