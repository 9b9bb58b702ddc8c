#pragma once

#include <QString>

#include <exception>

// The Turkish line a person reads for a failure: what went wrong and what to do. An
// ApiException's message is shown as it is; every transport, reply-format and other failure
// gets a sentence of its own, so no exception name or library text reaches a screen.
namespace FailureText
{

// Where the failing data came from: the store server, or the copies kept on this device.
enum class Origin { server, device };

QString of(const std::exception_ptr &failure, Origin origin = Origin::server);

inline const QString timeout =
    QStringLiteral("Sunucu yanıt vermedi. Lütfen birkaç saniye sonra tekrar deneyin.");
inline const QString noConnection =
    QStringLiteral("Sunucuya bağlanılamadı. İnternet bağlantısını kontrol edip tekrar deneyin.");
inline const QString hostNotFound =
    QStringLiteral("Sunucu bulunamadı. İnternet bağlantısını kontrol edip tekrar deneyin.");
inline const QString clientFailure =
    QStringLiteral("Sunucuyla iletişim kurulamadı. Lütfen tekrar deneyin.");
inline const QString unreadableReply =
    QStringLiteral("Sunucunun yanıtı okunamadı. Lütfen tekrar deneyin.");
inline const QString unreadableStored = QStringLiteral(
    "Bu cihazda kayıtlı ayarlar okunamadı. Uygulamanın verilerini silip yeniden açın.");
inline const QString unknown = QStringLiteral("İşlem tamamlanamadı. Lütfen tekrar deneyin.");

} // namespace FailureText
