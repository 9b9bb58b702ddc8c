/*
 * Follows the settings of the current scope and turns their status into the shell to show.
 * update() recomputes the whole state each time and emits changed() only when the shell or the
 * error text differs. The router is fetched before that signal, so QML finds it set when it
 * switches to the routed shell.
 */
#include "presentation/providers/RootShell.h"

#include "presentation/providers/ProviderScope.h"

RootShell::RootShell(QObject *parent) : QObject(parent) {}

void RootShell::setScope(ProviderScope *scope)
{
    if (scope == m_scope)
        return;
    // Cuts the old scope's settings off, so their later changes no longer trigger update().
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_scope = scope;
    m_settings = scope ? scope->appSettingsProvider() : nullptr;
    if (m_settings)
        connect(m_settings, &AsyncValueBase::changed, this, &RootShell::update);
    emit scopeChanged();
    // The new settings may have loaded already and might not signal again, so their state is read
    // right away.
    update();
}

void RootShell::update()
{
    // Loading also covers having no scope.
    Shell next = Shell::Loading;
    QString errorText;
    if (m_settings && m_settings->status() == AsyncValueBase::Status::Error) {
        next = Shell::Error;
        errorText = m_settings->errorMessage();
    } else if (m_settings && m_settings->status() == AsyncValueBase::Status::Data) {
        next = Shell::Routed;
        if (!m_router)
            m_router = m_scope->routerProvider();
    }
    if (next == m_shell && errorText == m_errorText)
        return;
    m_shell = next;
    m_errorText = std::move(errorText);
    emit changed();
}
