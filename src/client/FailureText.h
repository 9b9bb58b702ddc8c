#pragma once

#include <QString>

#include <exception>

// The one step from a failure to the Turkish line a person reads: what went wrong and what to
// do. Every screen, notice and the price check read their failures through of(); no exception
// name or library text reaches a screen. The sentences below are the whole table.
namespace FailureText
{

// Where the failing data came from: the store server, or the copies kept on this device.
enum class Origin { server, device };

//  failure                                   | line
//  ApiException (a refusal, a server message) | its message as it is
//  TimeoutFailure                             | timeout
//  SocketFailure to the store server          | connectionFailed(server address)
//  SocketFailure elsewhere                    | noConnection
//  HttpClientFailure (TLS, protocol, proxy)   | clientFailure
//  ReplyTooLargeFailure                       | unreadableReply
//  JsonFormatFailure, JsonTypeFailure         | unreadableReply (naming the part when the reader
//                                             | says which), unreadableStored on the device
//  anything else                              | unknown
QString of(const std::exception_ptr &failure, Origin origin = Origin::server);

inline const QString timeout =
    QStringLiteral("Sunucu yanıt vermedi. Lütfen birkaç saniye sonra tekrar deneyin.");
// Three lines: what failed, the API address in use, and its host name.
QString connectionFailed(const QString &serverBaseUrl);
inline const QString noConnection =
    QStringLiteral("Sunucuya bağlanılamadı. İnternet bağlantısını kontrol edip tekrar deneyin.");
inline const QString clientFailure =
    QStringLiteral("Sunucuyla iletişim kurulamadı. Lütfen tekrar deneyin.");
inline const QString unreadableReply =
    QStringLiteral("Sunucunun yanıtı okunamadı. Lütfen tekrar deneyin.");
inline const QString unreadableStored = QStringLiteral(
    "Bu cihazda kayıtlı ayarlar okunamadı. Uygulamanın verilerini silip yeniden açın.");
inline const QString unknown = QStringLiteral("İşlem tamamlanamadı. Lütfen tekrar deneyin.");

} // namespace FailureText
