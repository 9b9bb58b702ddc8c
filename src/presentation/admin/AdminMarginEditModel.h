#pragma once

#include "data/models/MarginTemplate.h"
#include "data/models/RivoPrice.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The state of the margin edit dialog for one product: the margin type and the two margin
// texts as typed, the raw prices ("API") and the prices customers would see with the typed
// margins, recomputed at every change. Texts read as decimal numbers with a point; anything
// else counts as 0. No range check: negative margins are shown and returned as typed.
class AdminMarginEditModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the admin products screen")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString marginType READ marginType WRITE setMarginType NOTIFY changed)
    // 0: "Yüzde (%)", 1: "Sabit (TL)".
    Q_PROPERTY(int typeIndex READ typeIndex WRITE setTypeIndex NOTIFY changed)
    Q_PROPERTY(QString buyText READ buyText WRITE setBuyText NOTIFY changed)
    Q_PROPERTY(QString sellText READ sellText WRITE setSellText NOTIFY changed)
    Q_PROPERTY(QString buyLabel READ buyLabel NOTIFY changed)
    Q_PROPERTY(QString sellLabel READ sellLabel NOTIFY changed)
    Q_PROPERTY(QString apiBuyText READ apiBuyText NOTIFY changed)
    Q_PROPERTY(QString apiSellText READ apiSellText NOTIFY changed)
    Q_PROPERTY(QString previewBuyText READ previewBuyText NOTIFY changed)
    Q_PROPERTY(QString previewSellText READ previewSellText NOTIFY changed)
public:
    using QObject::QObject;

    // Starts editing `product`: its type, and its margins as "0.0", "2.5", "100.0".
    void open(const RivoPrice &product);
    const RivoPrice &product() const { return m_product; }

    QString title() const { return m_product.name; }
    QString marginType() const { return m_marginType; }
    // "fixed" stays fixed; anything else (an empty choice included) is "percent".
    void setMarginType(const QString &type);
    int typeIndex() const { return m_marginType == QLatin1String("fixed") ? 1 : 0; }
    void setTypeIndex(int index);
    QString buyText() const { return m_buyText; }
    void setBuyText(const QString &text);
    QString sellText() const { return m_sellText; }
    void setSellText(const QString &text);

    QString buyLabel() const;
    QString sellLabel() const;
    QString apiBuyText() const;
    QString apiSellText() const;
    QString previewBuyText() const;
    QString previewSellText() const;

    double buyMargin() const;
    double sellMargin() const;
    // What "Kaydet" returns: the margins and type read now.
    MarginTemplate result() const;

signals:
    void changed();

private:
    std::pair<double, double> preview() const;

    RivoPrice m_product;
    QString m_marginType = QStringLiteral("percent");
    QString m_buyText;
    QString m_sellText;
};
