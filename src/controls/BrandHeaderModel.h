#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The texts of the brand group (logo, sign name, town line, optional slogan): the name is shown
// trimmed, the slogan defaults to the store's built-in one when none is given and shows only
// where the user asks for it and it is not empty.
class BrandHeaderModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name MEMBER m_name NOTIFY inputsChanged)
    Q_PROPERTY(bool showSlogan MEMBER m_showSlogan NOTIFY inputsChanged)
    // undefined (no slogan given) takes the default slogan; a text is used as it is.
    Q_PROPERTY(QVariant slogan MEMBER m_slogan NOTIFY inputsChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY inputsChanged)
    Q_PROPERTY(QString townLine READ townLine CONSTANT)
    Q_PROPERTY(bool sloganVisible READ sloganVisible NOTIFY inputsChanged)
    Q_PROPERTY(QString sloganText READ sloganText NOTIFY inputsChanged)
public:
    using QObject::QObject;

    QString displayName() const { return m_name.trimmed(); }
    static QString townLine();
    QString sloganText() const;
    bool sloganVisible() const { return m_showSlogan && !sloganText().isEmpty(); }

signals:
    void inputsChanged();

private:
    QString m_name;
    bool m_showSlogan = false;
    QVariant m_slogan;
};
