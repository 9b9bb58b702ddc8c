/*
 * Falls back to StoreInfo's texts; a slogan given as empty text stays empty.
 */
#include "controls/BrandHeaderModel.h"

#include "model/StoreInfo.h"

QString BrandHeaderModel::townLine()
{
    return StoreInfo::townLine();
}

QString BrandHeaderModel::sloganText() const
{
    if (!m_slogan.isValid() || m_slogan.isNull())
        return StoreInfo::slogan();
    return m_slogan.toString();
}
