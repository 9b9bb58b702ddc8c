#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "state/context/ScreenParts.h"

#include <QPointer>

// The admin login form: the two fields, their validators (run only when the form is sent), the
// busy state and the last failure. A successful login moves to "/admin/products", replacing
// the stack, or back to the admin pages a session the server ended had left (Router::enterAdmin);
// `sessionNotice` is the router's line saying that the session ended. The password stays in this
// form until it is sent; it is never stored or logged, and the token is never shown.
class AdminLoginModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Reads the store server's admin client, the page stack and the admin product list.
    Q_PROPERTY(ScreenParts *parts READ parts WRITE setParts NOTIFY partsChanged REQUIRED)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY changed)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed)
    Q_PROPERTY(QString usernameError READ usernameError NOTIFY changed)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString serverLine READ serverLine NOTIFY partsChanged)
    Q_PROPERTY(QString sessionNotice READ sessionNotice NOTIFY sessionNoticeChanged)
public:
    explicit AdminLoginModel(QObject *parent = nullptr);

    ScreenParts *parts() const { return m_parts; }
    void setParts(ScreenParts *parts);
    QString username() const { return m_username; }
    void setUsername(const QString &username);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    QString usernameError() const { return m_usernameError; }
    QString passwordError() const { return m_passwordError; }
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    // "Sunucu: " and the server base URL.
    QString serverLine() const;
    QString sessionNotice() const;

    // The "Giriş Yap" button: validators first, then the login (ignored while one runs).
    Q_INVOKABLE void submit();
    QCoro::Task<> login();

signals:
    void partsChanged();
    void sessionNoticeChanged();
    void changed();

private:
    bool validate();
    const ScreenParts &use() const { return ScreenParts::of(m_parts); }

    QPointer<ScreenParts> m_parts;
    QString m_username = QStringLiteral("admin");
    QString m_password;
    QString m_usernameError;
    QString m_passwordError;
    bool m_busy = false;
    QString m_error;
};
