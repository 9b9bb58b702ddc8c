/*
 * Judges links by their form and hands them to QDesktopServices; open() does not call canOpen(),
 * so callers ask first.
 */
#include "platform/DesktopUrlHandler.h"

#include "platform/GuiApplication.h"

#include <QDesktopServices>
#include <QGuiApplication>

bool DesktopUrlHandler::canOpen(const QUrl &url) const
{
    if (!runningGuiApplication() || !url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme();
    if (scheme == QLatin1StringView("http") || scheme == QLatin1StringView("https"))
        return !url.host().isEmpty();
    // "tel:123" has no host; its number is the path.
    return !url.path().isEmpty();
}

bool DesktopUrlHandler::open(const QUrl &url)
{
    return runningGuiApplication() && QDesktopServices::openUrl(url);
}
