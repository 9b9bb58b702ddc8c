#pragma once

#include <QString>

// The built-in defaults of the store profile and the bases of the store's outgoing links.
// The store's own contact data, the link bases and the town line are build settings
// (RIVO_STORE_*, RIVO_WHATSAPP_CHAT_BASE, RIVO_MAPS_DIRECTIONS_ORIGIN); the other texts are fixed.
class StoreInfo
{
public:
    StoreInfo() = delete;

    static QString brandName();       // "TAVİK RIVO": sign name and account holder
    static QString placeholderIban(); // shown while no IBAN is configured
    static QString address();
    static QString mapsUrl();
    static QString phoneDisplay();
    static QString instagramUrl();
    static QString instagramHandle();
    static QString websiteUrl();
    static QString slogan();
    // Stand-ins for an empty payment warning and an empty showcase Instagram caption.
    static QString defaultPaymentWarning();
    static QString defaultInstagramCaption();

    // The link opened for directions when a profile has neither a map link nor an address.
    static QString directionsUrl();

    // The store's town in Turkish capitals, shown under the brand name.
    static QString townLine();
    // Prefix of a WhatsApp chat link; the international number (digits only) follows it.
    static QString whatsappChatBase();
    // Scheme and host of the map service; "/maps/dir/?api=1&destination=..." follows it.
    static QString mapsDirectionsOrigin();
};
