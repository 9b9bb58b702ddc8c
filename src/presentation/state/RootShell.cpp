/*
 * Recomputes the shell in update(), which runs when the settings or the pages are set and whenever
 * the settings change. An error needs no pages, while the routed shell needs both; everything else
 * shows as loading. The router's start() is called before changed() goes out, so listeners come
 * after it.
 */
#include "presentation/state/RootShell.h"

#include "platform/DeviceCapabilities.h"
#include "platform/GuiApplication.h"
#include "presentation/router/Router.h"
#include "presentation/state/AppSettingsState.h"

#include <QGuiApplication>
#include <QWindow>

namespace
{
// The first window's size, where the program has one (the router's first page depends on it).
QSizeF firstWindowSize()
{
    const QWindowList windows =
        runningGuiApplication() ? QGuiApplication::topLevelWindows() : QWindowList();
    return windows.isEmpty() ? QSizeF() : QSizeF(windows.first()->size());
}
} // namespace

RootShell::RootShell(QObject *parent) : QObject(parent) {}

void RootShell::setSettings(AppSettingsState *settings)
{
    if (settings == m_settings)
        return;
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = settings;
    if (m_settings)
        connect(m_settings, &AsyncValueBase::changed, this, &RootShell::update);
    emit inputsChanged();
    update();
}

void RootShell::setPages(Router *pages)
{
    if (pages == m_pages)
        return;
    m_pages = pages;
    emit inputsChanged();
    update();
}

// Does not call update(): the flag is read only at the moment the router is started, so it has to
// be set before settings data and pages are both in place.
void RootShell::setKiosk(bool kiosk)
{
    if (kiosk == m_kiosk)
        return;
    m_kiosk = kiosk;
    emit inputsChanged();
}

void RootShell::update()
{
    Shell next = Shell::Loading;
    QString errorText;
    if (m_settings && m_settings->status() == AsyncValueBase::Status::Error) {
        next = Shell::Error;
        errorText = m_settings->errorMessage();
    } else if (m_settings && m_pages && m_settings->status() == AsyncValueBase::Status::Data) {
        next = Shell::Routed;
        // Settings that reload and return to data must not send a started router back to its first
        // page.
        if (!m_pages->isStarted()) {
            m_pages->setViewSize(firstWindowSize());
            m_pages->start(
                m_kiosk ? QStringLiteral("/vitrin")
                        : Router::initialLocationFor(
                              m_settings->value(), DeviceCapabilities::supportsTvModeAtStartup()));
        }
    }
    // The text is compared too, since a second failure can read differently while the shell stays
    // Error.
    if (next == m_shell && errorText == m_errorText)
        return;
    m_shell = next;
    m_errorText = std::move(errorText);
    emit changed();
}
