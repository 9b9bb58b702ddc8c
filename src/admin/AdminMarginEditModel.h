#pragma once

#include "admin/MarginInputsModel.h"
#include "model/RivoPrice.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The state of the margin edit dialog for one product: the margin inputs (the type is "fixed" or
// "percent"; labels "Alış marjı (%)", "Alış marjı (TL)"), the raw prices ("API") and the prices
// customers would see with the typed margins, recomputed at every change. No range check:
// negative margins are shown and returned as typed. current() is what "Kaydet" returns.
class AdminMarginEditModel : public MarginInputsModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the admin products screen")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString apiBuyText READ apiBuyText NOTIFY changed)
    Q_PROPERTY(QString apiSellText READ apiSellText NOTIFY changed)
    Q_PROPERTY(QString previewBuyText READ previewBuyText NOTIFY changed)
    Q_PROPERTY(QString previewSellText READ previewSellText NOTIFY changed)
public:
    explicit AdminMarginEditModel(QObject *parent = nullptr);

    // Starts editing `product`: its type, and its margins as "0.0", "2.5", "100.0".
    void open(const RivoPrice &product);
    const RivoPrice &product() const { return m_product; }

    QString title() const { return m_product.name; }
    QString apiBuyText() const;
    QString apiSellText() const;
    QString previewBuyText() const;
    QString previewSellText() const;

private:
    std::pair<double, double> preview() const;

    RivoPrice m_product;
};
