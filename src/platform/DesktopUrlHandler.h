#pragma once

#include "platform/UrlHandler.h"

// Opens links with the desktop's default applications (QDesktopServices). The desktop has no
// "can open" query, so a link counts as openable when it is absolute and complete: a web link
// needs a host, any other scheme (tel:, mailto:, geo:, ...) a non-empty target. Without a
// QGuiApplication nothing can be opened.
class DesktopUrlHandler : public UrlHandler
{
public:
    bool canOpen(const QUrl &url) const override;
    bool open(const QUrl &url) override;
};
