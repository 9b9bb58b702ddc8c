/*
 * Supplies the fixed texts and build settings that StoreProfile uses as defaults and link
 * prefixes. The functions keep no state and can be called in any order. Build settings are decoded
 * from UTF-8 on each call, while the fixed texts are literals.
 */
#include "model/StoreInfo.h"

#include "rivo_config.h"

QString StoreInfo::brandName()
{
    return QStringLiteral("TAVİK RIVO");
}

QString StoreInfo::placeholderIban()
{
    // StoreProfile also uses this text as the default of its IBAN field, so a default profile
    // counts it as a configured IBAN.
    return QStringLiteral("TR123456789012345678901234");
}

QString StoreInfo::address()
{
    return QString::fromUtf8(RivoConfig::storeAddress);
}

QString StoreInfo::mapsUrl()
{
    return QString::fromUtf8(RivoConfig::storeMapsUrl);
}

QString StoreInfo::phoneDisplay()
{
    return QString::fromUtf8(RivoConfig::storePhone);
}

QString StoreInfo::instagramUrl()
{
    return QString::fromUtf8(RivoConfig::storeInstagramUrl);
}

QString StoreInfo::instagramHandle()
{
    return QString::fromUtf8(RivoConfig::storeInstagramHandle);
}

QString StoreInfo::websiteUrl()
{
    return QString::fromUtf8(RivoConfig::storeWebsiteUrl);
}

QString StoreInfo::slogan()
{
    return QStringLiteral("TOPTAN FİYATINA PERAKENDE SATIŞ");
}

QString StoreInfo::defaultPaymentWarning()
{
    return QStringLiteral("AÇIKLAMAYA ALTIN ALIM BEDELİ VE TC KİMLİK NUMARANIZI YAZINIZ");
}

QString StoreInfo::defaultInstagramCaption()
{
    return QStringLiteral("Instagram'dan kampanyalarımızı takip edebilirsiniz");
}

QString StoreInfo::directionsUrl()
{
    // The same link as mapsUrl(), so changing that build setting changes both.
    return mapsUrl();
}

QString StoreInfo::townLine()
{
    return QString::fromUtf8(RivoConfig::storeTown);
}

QString StoreInfo::whatsappChatBase()
{
    return QString::fromUtf8(RivoConfig::whatsappChatBase);
}

QString StoreInfo::mapsDirectionsOrigin()
{
    return QString::fromUtf8(RivoConfig::mapsDirectionsOrigin);
}
