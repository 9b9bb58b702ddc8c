#pragma once

#include <QCoroTask>
#include <QString>

class UrlHandler;

// Opens the store's links in other applications: web pages, WhatsApp chats and map directions
// in their own applications, "tel:" links in the dialler. Both operations report whether the
// link was opened; a link that cannot be parsed or opened ends with false and no other effect.
class LaunchUtils
{
public:
    LaunchUtils() = delete;

    static QCoro::Task<bool> openExternalUrl(QString url);
    static QCoro::Task<bool> openPhone(QString url);

    // The handler in use: the desktop's, unless a test installed another (nullptr restores it).
    static UrlHandler &handler();
    static void setHandler(UrlHandler *handler);

private:
    static bool launch(const QString &url);
};
