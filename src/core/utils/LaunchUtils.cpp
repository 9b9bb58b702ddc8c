#include "core/utils/LaunchUtils.h"

#include "core/utils/DesktopUrlHandler.h"

#include <QDebug>
#include <QUrl>

namespace
{
UrlHandler *&installedHandler()
{
    static UrlHandler *handler = nullptr;
    return handler;
}
} // namespace

UrlHandler &LaunchUtils::handler()
{
    static DesktopUrlHandler desktop;
    UrlHandler *installed = installedHandler();
    return installed ? *installed : desktop;
}

void LaunchUtils::setHandler(UrlHandler *handler)
{
    installedHandler() = handler;
}

bool LaunchUtils::launch(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!url.isEmpty() && !parsed.isValid()) {
        qDebug() << "LaunchUtils: unreadable link" << url << parsed.errorString();
        return false;
    }
    UrlHandler &target = handler();
    if (!target.canOpen(parsed))
        return false;
    return target.open(parsed);
}

// The desktop opens every link in its own application, so a web link and a "tel:" link take the
// same way; they stay two operations because a phone platform tells them apart.
QCoro::Task<bool> LaunchUtils::openExternalUrl(QString url)
{
    co_return launch(url);
}

QCoro::Task<bool> LaunchUtils::openPhone(QString url)
{
    co_return launch(url);
}
