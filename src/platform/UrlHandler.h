#pragma once

#include <QUrl>

// The platform's handler of links (browser, dialler, messaging and map applications).
// LaunchUtils talks to the installed one; tests install a recording handler so that no real
// application is started.
class UrlHandler
{
public:
    virtual ~UrlHandler() = default;

    // Whether some application can open `url`.
    virtual bool canOpen(const QUrl &url) const = 0;
    // Opens `url` outside this program; the platform's answer.
    virtual bool open(const QUrl &url) = 0;
};
