/*
 * Fetches a price snapshot from one endpoint and, when that fails, from a second, both through
 * fetchFrom, which builds the request and has the reply read. cancelAll() sets a flag that is
 * never cleared, so a cancelled object sends nothing more.
 */
#include "client/PriceApi.h"

#include "client/AppConfig.h"
#include "client/NetworkFailures.h"
#include "client/ReplyReaders.h"

PriceApi::PriceApi(Options options, HttpClient &http)
    : m_server(std::move(options.baseUrl)), m_appKey(std::move(options.appKey)),
      m_timeout(options.timeout), m_http(http)
{
}

PriceApi::~PriceApi()
{
    cancelAll();
}

void PriceApi::cancelAll()
{
    // Set before the abort: a request that fails inside cancel() resumes fetchPrices, whose
    // fallback must find the flag already up.
    m_cancelled = true;
    m_http.cancel(this);
}

QCoro::Task<PricesResponse> PriceApi::fetchPrices()
{
    try {
        co_return co_await fetchFrom(QStringLiteral("prices.php"));
    } catch (...) {
        // Any failure of the primary endpoint falls back to the live one.
    }
    co_return co_await fetchFrom(QStringLiteral("prices_live.php"));
}

QCoro::Task<PricesResponse> PriceApi::fetchFrom(QString fileName)
{
    if (m_cancelled)
        throw HttpClientFailure(QStringLiteral("request cancelled"));
    HttpClient::Request request;
    request.url = m_server.endpoint(fileName);
    request.headers = {
        {"X-Tavik-App", m_appKey.toUtf8()},
        {"Accept", "application/json"},
        {"User-Agent", AppConfig::userAgent().toUtf8()},
    };
    request.timeout = m_timeout;
    request.owner = this;
    const HttpResponse response = co_await m_server.sendOnOwnConnection(m_http, std::move(request));
    co_return Replies::readPricesReply(response);
}
