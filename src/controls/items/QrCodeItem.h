#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

// A QR code of a text, drawn crisp: error-correction level L at the smallest version that holds
// the text, one pixel-aligned rectangle per dark module (module edges on whole pixels, so
// modules differ by at most one pixel), no smoothing. The square is the item's shorter side,
// `quietZone` light modules wide on every side (the item paints dark modules only: what lies
// under it shows as light); its corners are clipped to `cornerRadius`. Encoded once per change
// of text.
class QrCodeItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(QrCode)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY colorChanged)
    Q_PROPERTY(int quietZone READ quietZone WRITE setQuietZone NOTIFY colorChanged)
    // Modules per side; 0 when the text is empty or too long for any version.
    Q_PROPERTY(int moduleCount READ moduleCount NOTIFY textChanged)
public:
    // The dark modules, row by row (size × size); empty when the text cannot be encoded.
    struct Matrix {
        int size = 0;
        int version = 0;
        std::vector<bool> dark;
    };
    static Matrix encode(const QString &text);
    // The pixel where module `index` begins in a square of `side` pixels holding `count` modules.
    static int moduleEdge(int index, int count, int side);

    explicit QrCodeItem(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    int quietZone() const { return m_quietZone; }
    void setQuietZone(int modules);
    int moduleCount() const { return m_matrix.size; }

    void paint(QPainter *painter) override;

signals:
    void textChanged();
    void colorChanged();

private:
    QString m_text;
    QColor m_color = Qt::black;
    qreal m_cornerRadius = 3;
    int m_quietZone = 0;
    Matrix m_matrix;
};
