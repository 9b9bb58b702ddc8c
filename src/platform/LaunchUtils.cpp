#include "platform/LaunchUtils.h"

#include "platform/UrlHandler.h"

#include <QDebug>
#include <QUrl>

bool LaunchUtils::launch(UrlHandler &handler, const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!url.isEmpty() && !parsed.isValid()) {
        qDebug() << "LaunchUtils: unreadable link" << url << parsed.errorString();
        return false;
    }
    if (!handler.canOpen(parsed))
        return false;
    return handler.open(parsed);
}

// The desktop opens every link in its own application, so a web link and a "tel:" link take the
// same way; they stay two operations because a phone platform tells them apart.
QCoro::Task<bool> LaunchUtils::openExternalUrl(UrlHandler &handler, QString url)
{
    co_return launch(handler, url);
}

QCoro::Task<bool> LaunchUtils::openPhone(UrlHandler &handler, QString url)
{
    co_return launch(handler, url);
}
