#include "client/ServerAddress.h"

const QString ServerAddress::timeoutMessage =
    QStringLiteral("Sunucu yanıt vermedi. Lütfen birkaç saniye sonra tekrar deneyin.");

ServerAddress::ServerAddress(QString baseUrl) : m_baseUrl(std::move(baseUrl))
{
    while (m_baseUrl.endsWith(QLatin1Char('/')))
        m_baseUrl.chop(1);
}

QString ServerAddress::hostName() const
{
    return QUrl(m_baseUrl).host();
}

QUrl ServerAddress::endpoint(const QString &path) const
{
    if (path.startsWith(QLatin1Char('/')))
        return QUrl(m_baseUrl + path);
    return QUrl(m_baseUrl + QLatin1Char('/') + path);
}

QString ServerAddress::connectionFailureMessage() const
{
    return QStringLiteral("Sunucuya bağlanılamadı.\nAPI adresi: %1\n(Doğru alan adı: %2)")
        .arg(m_baseUrl, hostName());
}
