#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AdminApi;
class ScreenParts;

// The admin password card: the current, new and repeated password as typed, whether each field
// hides its text, the checks run when the button is pressed, and the change on the server.
// Texts are never trimmed: a space is a character. A refusal is shown as the server's message
// (notice), any other failure (time-out, lost connection, unreadable reply) as its Turkish line;
// after a success the three fields are emptied.
// A request outlives the card that started it; nothing is shown once the card is gone.
class AdminChangePasswordCardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/context/ScreenParts.h")
    // Reads the store server's admin client the change goes through.
    Q_PROPERTY(ScreenParts *parts READ parts WRITE setParts NOTIFY partsChanged REQUIRED)
    Q_PROPERTY(
        QString currentPassword READ currentPassword WRITE setCurrentPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY fieldsChanged)
    Q_PROPERTY(
        QString confirmPassword READ confirmPassword WRITE setConfirmPassword NOTIFY fieldsChanged)
    // The message under each field after the last press of the button ("" when it passed).
    Q_PROPERTY(QString currentError READ currentError NOTIFY errorsChanged)
    Q_PROPERTY(QString newError READ newError NOTIFY errorsChanged)
    Q_PROPERTY(QString confirmError READ confirmError NOTIFY errorsChanged)
    Q_PROPERTY(bool obscureCurrent MEMBER m_obscureCurrent NOTIFY obscureChanged)
    Q_PROPERTY(bool obscureNew MEMBER m_obscureNew NOTIFY obscureChanged)
    Q_PROPERTY(bool obscureConfirm MEMBER m_obscureConfirm NOTIFY obscureChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
public:
    static constexpr int snackMs = 4000;
    static constexpr int minLength = 6;

    struct Errors {
        QString current;
        QString next;
        QString confirm;
        bool passed() const { return current.isEmpty() && next.isEmpty() && confirm.isEmpty(); }
        bool operator==(const Errors &) const = default;
    };
    static Errors validate(const QString &current, const QString &next, const QString &confirm);

    explicit AdminChangePasswordCardModel(QObject *parent = nullptr);

    ScreenParts *parts() const { return m_parts; }
    void setParts(ScreenParts *parts);

    QString currentPassword() const { return m_current; }
    void setCurrentPassword(const QString &text);
    QString newPassword() const { return m_new; }
    void setNewPassword(const QString &text);
    QString confirmPassword() const { return m_confirm; }
    void setConfirmPassword(const QString &text);

    QString currentError() const { return m_errors.current; }
    QString newError() const { return m_errors.next; }
    QString confirmError() const { return m_errors.confirm; }
    bool obscureCurrent() const { return m_obscureCurrent; }
    bool obscureNew() const { return m_obscureNew; }
    bool obscureConfirm() const { return m_obscureConfirm; }
    bool submitting() const { return m_submitting; }

    // The button's action; does nothing while a request runs.
    Q_INVOKABLE void submit();
    // The same, completing when the request has ended (or the checks failed).
    QCoro::Task<> submitAsync();

signals:
    void partsChanged();
    void fieldsChanged();
    void errorsChanged();
    void obscureChanged();
    void submittingChanged();
    // A snack bar to show for `durationMs`.
    void notice(const QString &text, int durationMs);

private:
    void setSubmitting(bool submitting);

    AdminApi *api() const;

    QPointer<ScreenParts> m_parts;
    QString m_current;
    QString m_new;
    QString m_confirm;
    Errors m_errors;
    bool m_obscureCurrent = true;
    bool m_obscureNew = true;
    bool m_obscureConfirm = true;
    bool m_submitting = false;
};
