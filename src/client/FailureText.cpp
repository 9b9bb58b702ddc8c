/*
 * Picks the Turkish line for a failure by rethrowing it and letting the catch clauses sort it by
 * type. The origin matters only for JSON failures.
 */
#include "client/FailureText.h"

#include "client/ApiException.h"
#include "client/NetworkFailures.h"
#include "model/JsonFailures.h"

#include <QUrl>

QString FailureText::connectionFailed(const QString &serverBaseUrl)
{
    return QStringLiteral("Sunucuya bağlanılamadı.\nAPI adresi: %1\n(Doğru alan adı: %2)")
        .arg(serverBaseUrl, QUrl(serverBaseUrl).host());
}

QString FailureText::of(const std::exception_ptr &failure, Origin origin)
{
    const QString &unreadable = origin == Origin::device ? unreadableStored : unreadableReply;
    try {
        // The pointer must not be null: rethrowing a null exception_ptr is undefined behaviour.
        std::rethrow_exception(failure);
    } catch (const ApiException &e) {
        return e.message;
    } catch (const TimeoutFailure &) {
        return timeout;
    } catch (const SocketFailure &e) {
        // A socket failure that names no server gets the general line, as there is no address to
        // show.
        return e.server.isEmpty() ? noConnection : connectionFailed(e.server);
    } catch (const HttpClientFailure &) {
        return clientFailure;
    } catch (const ReplyTooLargeFailure &) {
        return unreadableReply;
    } catch (const JsonFormatFailure &e) {
        // Where the reader says which part was wrong, the line names it.
        if (e.description.isEmpty() || origin == Origin::device)
            return unreadable;
        // Splits at the first full stop to insert the description: "Sunucunun yanıtı okunamadı.
        // Lütfen tekrar deneyin." with "x" becomes "Sunucunun yanıtı okunamadı: x. Lütfen tekrar
        // deneyin."
        const QString head = unreadable.section(QLatin1Char('.'), 0, 0);
        const QString tail = unreadable.section(QLatin1Char('.'), 1).trimmed();
        return head + QStringLiteral(": ") + e.description + QStringLiteral(". ") + tail;
    } catch (const JsonTypeFailure &) {
        return unreadable;
    } catch (...) {
        return unknown;
    }
}
