#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The home screen's category choice: all() ("TUMU", every category) or the code of one group
// (categoryCode()). Held by the application context for the whole run, so the choice survives
// leaving the screen and coming back.
class SelectedCategory : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY categoryChanged)
public:
    static QString all() { return QStringLiteral("TUMU"); }

    using QObject::QObject;

    QString category() const { return m_category; }
    void setCategory(const QString &category);

signals:
    void categoryChanged();

private:
    QString m_category = all();
};
