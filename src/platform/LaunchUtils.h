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

    // `handler` opens the link (the desktop's in the program, a recording one in tests); it
    // must outlive the call.
    static QCoro::Task<bool> openExternalUrl(UrlHandler &handler, QString url);
    static QCoro::Task<bool> openPhone(UrlHandler &handler, QString url);

private:
    static bool launch(UrlHandler &handler, const QString &url);
};
