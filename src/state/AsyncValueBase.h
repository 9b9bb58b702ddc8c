#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The state of a value that arrives later: loading, data or error. QML binds to the
// properties; C++ subclasses (AsyncValue<T>) hold the value itself. A reload may keep the
// previous value while it is loading or failing (`hasValue` stays true).
class AsyncValueBase : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
public:
    enum class Status { Loading, Data, Error };
    Q_ENUM(Status)

    using QObject::QObject;

    Status status() const { return m_status; }
    bool isLoading() const { return m_status == Status::Loading; }
    bool hasError() const { return m_status == Status::Error; }
    virtual bool hasValue() const = 0;
    QString errorMessage() const { return m_errorMessage; }

signals:
    void changed();

protected:
    void setStatus(Status status, QString errorMessage = {})
    {
        m_status = status;
        m_errorMessage = std::move(errorMessage);
        emit changed();
    }

private:
    Status m_status = Status::Loading;
    QString m_errorMessage;
};
