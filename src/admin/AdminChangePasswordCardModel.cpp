/*
 * Holds the three typed passwords, checks them on submit and sends the change to the server.
 * submitAsync validates, raises the submitting flag, waits for the reply and reports through
 * notice; the flag also shuts out a second request. Failed checks end it before anything is sent,
 * and their messages stay until the next submit.
 */
#include "admin/AdminChangePasswordCardModel.h"

#include "admin/AdminSettingsLog.h"
#include "client/AdminApi.h"
#include "state/FailureMessage.h"
#include "state/context/ScreenParts.h"

AdminChangePasswordCardModel::AdminChangePasswordCardModel(QObject *parent) : QObject(parent) {}

AdminChangePasswordCardModel::Errors AdminChangePasswordCardModel::validate(const QString &current,
                                                                            const QString &next,
                                                                            const QString &confirm)
{
    // Each field gets at most one message, and the fields are judged apart: with "12345" typed
    // twice, the new password is too short while the repeat passes.
    Errors errors;
    if (current.isEmpty())
        errors.current = QStringLiteral("Mevcut şifre gerekli");
    if (next.isEmpty())
        errors.next = QStringLiteral("Yeni şifre gerekli");
    else if (next.size() < minLength)
        errors.next = QStringLiteral("En az 6 karakter");
    if (confirm.isEmpty())
        errors.confirm = QStringLiteral("Tekrar gerekli");
    else if (confirm != next)
        errors.confirm = QStringLiteral("Şifreler eşleşmiyor");
    return errors;
}

void AdminChangePasswordCardModel::setParts(ScreenParts *parts)
{
    if (parts == m_parts)
        return;
    m_parts = parts;
    emit partsChanged();
}

AdminApi *AdminChangePasswordCardModel::api() const
{
    // Looked up on each call, so it is null before the parts are set and once they are gone.
    return m_parts ? m_parts->adminApi() : nullptr;
}

void AdminChangePasswordCardModel::setCurrentPassword(const QString &text)
{
    // Writing the same text back emits nothing, which ends the echo between an input field and its
    // binding.
    if (text == m_current)
        return;
    m_current = text;
    emit fieldsChanged();
}

void AdminChangePasswordCardModel::setNewPassword(const QString &text)
{
    if (text == m_new)
        return;
    m_new = text;
    emit fieldsChanged();
}

void AdminChangePasswordCardModel::setConfirmPassword(const QString &text)
{
    if (text == m_confirm)
        return;
    m_confirm = text;
    emit fieldsChanged();
}

void AdminChangePasswordCardModel::setSubmitting(bool submitting)
{
    if (submitting == m_submitting)
        return;
    m_submitting = submitting;
    emit submittingChanged();
}

void AdminChangePasswordCardModel::submit()
{
    submitAsync();
}

QCoro::Task<> AdminChangePasswordCardModel::submitAsync()
{
    if (m_submitting || !api())
        co_return;
    const Errors errors = validate(m_current, m_new, m_confirm);
    // Passing input gives empty messages, so this also clears those of an earlier press.
    if (!(errors == m_errors)) {
        m_errors = errors;
        emit errorsChanged();
    }
    if (!errors.passed())
        co_return;

    // Raised before the wait, as a second press could arrive during it.
    setSubmitting(true);
    const QPointer<AdminChangePasswordCardModel> self(this);
    AdminApi &server = *api();
    bool succeeded = false;
    std::optional<QString> refusal;
    try {
        co_await server.changePassword(m_current, m_new);
        succeeded = true;
    } catch (...) {
        // A refusal, a silent server or a lost connection: each is said on screen.
        refusal = failureMessage(std::current_exception());
        qCWarning(lcAdminSettings).noquote() << "Şifre değiştirilemedi:" << *refusal;
    }
    if (!self)
        co_return;
    if (succeeded) {
        // The members are cleared directly so that one signal covers all three; after a failure
        // the typed text stays for another try.
        m_current.clear();
        m_new.clear();
        m_confirm.clear();
        emit fieldsChanged();
        emit notice(QStringLiteral("Şifre başarıyla güncellendi"), snackMs);
    } else if (refusal) {
        emit notice(*refusal, snackMs);
    }
    setSubmitting(false);
}
