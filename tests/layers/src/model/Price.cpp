// Its own layer by folder and by bare name, Qt Core and the standard library: no crossing.
#include "Price.h"
#include "model/Price.h"
#include <QString>
#include <model/Price.h>
#include <vector>

QString priceText(const Price &price)
{
    return QString::number(price.sell);
}
