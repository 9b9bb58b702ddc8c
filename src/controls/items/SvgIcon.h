#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One glyph of the program's icon set (Material Design SVGs compiled into the resources under
// :/TavikRivo/icons/<name>.svg), drawn at the item's size in one colour. Rendered from the
// vector on every size change, so it stays crisp at any scale; a glyph drawn once in a colour
// and size is kept and shared by every icon that shows it.
class SvgIcon : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool valid READ isValid NOTIFY nameChanged)
public:
    explicit SvgIcon(QQuickItem *parent = nullptr);

    static QString resourcePath(const QString &name);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool isValid() const;

    void paint(QPainter *painter) override;

signals:
    void nameChanged();
    void colorChanged();

private:
    QString m_name;
    QColor m_color = Qt::white;
};
