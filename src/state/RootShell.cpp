/*
 * Chooses between the loading shell, the error shell and the routed pages by following the
 * settings' status. setParts() moves the subscription to the new settings and calls update(),
 * which works out the next shell, starts the router if needed and emits changed() only on a
 * difference. Without settings or a router the shell is the loading one, unless the settings
 * report an error.
 */
#include "state/RootShell.h"

#include "platform/DeviceCapabilities.h"
#include "platform/GuiApplication.h"
#include "state/AppSettingsState.h"
#include "state/router/Router.h"

#include <QGuiApplication>
#include <QWindow>

namespace
{
// The first window's size, where the program has one (the router's first page depends on it).
QSizeF firstWindowSize()
{
    // Without a running GUI application or a window, the size is empty.
    const QWindowList windows =
        runningGuiApplication() ? QGuiApplication::topLevelWindows() : QWindowList();
    return windows.isEmpty() ? QSizeF() : QSizeF(windows.first()->size());
}
} // namespace

RootShell::RootShell(QObject *parent) : QObject(parent) {}

void RootShell::setParts(ScreenParts *parts)
{
    if (parts == m_parts)
        return;
    if (m_parts && m_parts->settings())
        disconnect(m_parts->settings(), nullptr, this, nullptr);
    m_parts = parts;
    if (m_parts && m_parts->settings())
        connect(m_parts->settings(), &AsyncValueBase::changed, this, &RootShell::update);
    emit partsChanged();
    update();
}

Router *RootShell::router() const
{
    return m_shell == Shell::Routed && m_parts ? m_parts->router() : nullptr;
}

void RootShell::update()
{
    const AppSettingsState *settings = m_parts ? m_parts->settings() : nullptr;
    Router *pages = m_parts ? m_parts->router() : nullptr;
    Shell next = Shell::Loading;
    QString errorText;
    if (settings && settings->status() == AsyncValueBase::Status::Error) {
        next = Shell::Error;
        errorText = settings->errorMessage();
    } else if (settings && pages && settings->status() == AsyncValueBase::Status::Data) {
        next = Shell::Routed;
        // Settings that load again bring the shell back here; a router already started keeps its
        // pages. Starting comes before changed(), so a view that then reads router() gets a
        // started one.
        if (!pages->isStarted()) {
            pages->setViewSize(firstWindowSize());
            pages->start(m_parts->kiosk() ? QStringLiteral("/vitrin")
                                          : Router::initialLocationFor(
                                                settings->value(),
                                                DeviceCapabilities::supportsTvModeAtStartup()));
        }
    }
    if (next == m_shell && errorText == m_errorText)
        return;
    m_shell = next;
    m_errorText = std::move(errorText);
    emit changed();
}
