#include "client/BoardStatusSender.h"

#include "client/AppConfig.h"
#include "client/NetworkFailures.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcBoardStatus, "rivo.board.status")

BoardStatusSender::BoardStatusSender(Options options, HttpClient &http, Reader read,
                                     QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_server(m_options.baseUrl), m_http(http),
      m_read(std::move(read))
{
    m_beat.setInterval(m_options.interval);
    connect(&m_beat, &QTimer::timeout, this, &BoardStatusSender::sendNow);
    m_gap.setSingleShot(true);
    connect(&m_gap, &QTimer::timeout, this, &BoardStatusSender::stateChanged);
}

BoardStatusSender::~BoardStatusSender()
{
    m_http.cancel(this);
}

void BoardStatusSender::start()
{
    m_beat.start();
    sendNow();
}

void BoardStatusSender::stateChanged()
{
    if (!m_beat.isActive() || m_inFlight || m_gap.isActive())
        return;
    if (m_lastSent && sameState(*m_lastSent, m_read()))
        return;
    const qint64 sinceLast =
        m_lastReply.isValid() ? m_lastReply.elapsed() : m_options.minGap.count();
    if (sinceLast < m_options.minGap.count()) {
        m_gap.start(int(m_options.minGap.count() - sinceLast));
        return;
    }
    sendNow();
}

void BoardStatusSender::sendNow()
{
    if (m_inFlight)
        return;
    // A beat inside the gap is early: the gap's end sends the change.
    if (m_lastReply.isValid() && m_lastReply.elapsed() < m_options.minGap.count())
        return;
    m_gap.stop();
    send(m_read());
}

QCoro::Task<> BoardStatusSender::send(BoardStatus status)
{
    m_inFlight = true;
    HttpClient::Request request;
    request.verb = "POST";
    request.url = m_server.endpoint(QStringLiteral("board_status.php"));
    request.headers = {
        {"X-Tavik-App", m_options.appKey.toUtf8()},
        {"Content-Type", "application/json"},
        {"Accept", "application/json"},
        {"User-Agent", AppConfig::userAgent().toUtf8()},
    };
    request.body = QByteArray::fromStdString(status.toJson().dump());
    request.timeout = m_options.timeout;
    request.maxBytes = maxReplyBytes;
    request.owner = this;
    QPointer<BoardStatusSender> self(this);
    bool ok = false;
    int httpStatus = 0; // none when the send failed before an answer
    QString why;
    try {
        const HttpResponse response = co_await m_server.send(m_http, std::move(request));
        httpStatus = response.status;
        ok = httpStatus == 200;
        if (!ok)
            why = QStringLiteral("HTTP %1").arg(httpStatus);
    } catch (const std::exception &e) {
        why = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    m_inFlight = false;
    m_lastReply.start();
    if (ok) {
        ++m_sent;
        m_lastSent = status;
    } else {
        ++m_failed;
        qCDebug(lcBoardStatus) << "board status not sent:" << why;
        // The server counts the gap from its arrival: a refusal for coming too soon is tried
        // again at the gap's end rather than at the next beat.
        if (httpStatus == BoardStatus::tooSoonStatus)
            m_gap.start(int(m_options.minGap.count()));
    }
    emit finished(ok);
}

bool BoardStatusSender::sameState(const BoardStatus &a, const BoardStatus &b)
{
    // The age itself moves every second; its coming (the first prices) and its passing the minute
    // after which the admin page calls the prices old are changes.
    const auto band = [](const std::optional<qint64> &age) {
        return !age ? 0 : (BoardStatus::isStale(age) ? 2 : 1);
    };
    if (band(a.priceAgeSeconds) != band(b.priceAgeSeconds))
        return false;
    BoardStatus withoutAge = b;
    withoutAge.priceAgeSeconds = a.priceAgeSeconds;
    return a == withoutAge;
}
