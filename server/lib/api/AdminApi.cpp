/*
 * Answers the admin requests: login, product settings, margins and password change. Apart from
 * login, each handler first calls `requireToken`, which ends the request with a 401 failure unless
 * the token is valid. Edits are made on copies, checked by `requireFinitePrices`, stored, and
 * followed by a rebuild of the price board, in that order. Password hashing runs on the workers;
 * the handler returns a deferred response whose continuation does the rest on `m_context`.
 */
#include "api/AdminApi.h"
#include "api/AdminLog.h"

#include "api/JsonBody.h"
#include "api/RequestFailure.h"

#include <limits>
#include <stdexcept>

namespace Server
{

using Json = nlohmann::ordered_json;

namespace
{

// Product ids are carried as qint64 but accepted only up to 2147483647.
constexpr qint64 maxId = std::numeric_limits<qint32>::max();
// Counted with QString::size, that is in UTF-16 units, so a character outside the basic plane
// counts as two. The number also stands in the error text of `changePassword`.
constexpr int minPasswordLength = 6;

ApiResponse busy()
{
    // Too many password checks are running or waiting: refused at once, not queued further.
    ApiResponse response = ApiResponse::fail(
        503,
        QStringLiteral("Sunucu şu anda çok yoğun. Lütfen birkaç saniye sonra tekrar deneyin."));
    response.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray("1")));
    return response;
}

// Used for an unknown user name as well as for a wrong password, so the text does not tell which
// one was wrong.
ApiResponse wrongCredentials(const QString &client)
{
    qCInfo(lcAdmin) << "failed admin login from" << client;
    return ApiResponse::fail(401, QStringLiteral("Kullanıcı adı veya şifre hatalı"));
}

ApiResponse tooManyAttempts(qint64 retryAfterMs)
{
    // Rounded up, so that the client is not told to come back too early: 61000 ms gives 2 minutes
    // and a Retry-After of 120, and 1 ms still gives 1 minute.
    const qint64 minutes = (retryAfterMs + 59999) / 60000;
    ApiResponse response = ApiResponse::fail(
        429, QStringLiteral("Çok fazla hatalı giriş denemesi. Lütfen %1 dakika sonra tekrar "
                            "deneyin.")
                 .arg(minutes));
    response.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray::number(minutes * 60)));
    return response;
}

// What the worker finds for a password change.
struct PasswordChange {
    bool currentMatches = false;
    QString newHash; // empty when the current password is wrong or the new one too short
};

} // namespace

AdminApi::AdminApi(AdminAuth &auth, ProductStore &products, PriceBoard &board,
                   PasswordWorkers &workers, Clock clock, int maxTotalLoginFailures)
    : m_auth(auth), m_products(products), m_board(board), m_workers(workers),
      m_clock(std::move(clock)), m_throttle(5, 15 * 60 * 1000, maxTotalLoginFailures)
{
}

// Returns only for a valid token; the other states throw, so callers need no check of their own.
// The result names the user and the session, which `changePassword` needs.
AdminAuth::TokenCheck AdminApi::requireToken(const ApiRequest &request)
{
    const QByteArray header = request.header("Authorization").trimmed();
    QString token;
    // The scheme is matched without regard to case, so "bearer abc" gives "abc". Anything else
    // leaves the token empty, and `checkToken` decides on that.
    if (header.size() > 7 && header.left(7).compare("Bearer ", Qt::CaseInsensitive) == 0)
        token = QString::fromLatin1(header.mid(7).trimmed());
    const AdminAuth::TokenCheck check = m_auth.checkToken(token, m_clock());
    switch (check.state) {
    case AdminAuth::TokenState::valid:
        return check;
    case AdminAuth::TokenState::expired:
        throw RequestFailure(401,
                             QStringLiteral("Oturumun süresi doldu. Lütfen tekrar giriş yapın."));
    case AdminAuth::TokenState::unknown:
        throw RequestFailure(401, QStringLiteral("Oturum geçersiz. Lütfen tekrar giriş yapın."));
    case AdminAuth::TokenState::missing:
        break;
    }
    throw RequestFailure(401, QStringLiteral("Bu işlem için admin girişi gerekli."));
}

ApiResponse AdminApi::login(const ApiRequest &request)
{
    const qint64 now = m_clock();
    const QString client = request.clientAddress;
    // Tested before the body is read, so a blocked address costs neither parsing nor a password
    // check.
    if (const qint64 wait = m_throttle.retryAfterMs(client, now))
        return tooManyAttempts(wait);
    const Json body = JsonBody::object(request.body);
    const QString username = JsonBody::string(body, "username");
    const QString password = JsonBody::string(body, "password");
    if (username != QLatin1String(AdminAuth::adminUser)) {
        // A wrong user name counts against the address just as a wrong password does.
        m_throttle.recordFailure(client, now);
        return wrongCredentials(client);
    }
    // The hash and the password are captured by value, so the worker thread touches neither
    // `m_auth` nor the request.
    auto check = m_workers.run([stored = m_auth.passwordHash(username), password] {
        return AdminAuth::verifyHash(stored, password);
    });
    // No failure is recorded here, because the password was never checked.
    if (!check)
        return busy();
    // Paired with `endAttempt` in the continuation. It comes after the busy test, since a refused
    // job has no continuation to end the attempt, and before `then`, so that the begin precedes
    // the end.
    m_throttle.beginAttempt(client);
    return ApiResponse::deferred(check->then(&m_context, [this, client, username](bool matches) {
        // Read again because the check may have waited for a worker: the failure or the token is
        // dated from the end of the check, not from the arrival of the request.
        const qint64 at = m_clock();
        m_throttle.endAttempt(client);
        if (!matches) {
            m_throttle.recordFailure(client, at);
            return wrongCredentials(client);
        }
        m_throttle.recordSuccess(client);
        Json data = Json::object();
        data["token"] = m_auth.issueToken(username, at).toStdString();
        qCInfo(lcAdmin) << "admin login from" << client;
        return ApiResponse::ok(data, QStringLiteral("Giriş başarılı"));
    }));
}

// Reads the board, not the store, so a handler that changed products must rebuild the board before
// calling this.
ApiResponse AdminApi::productList(const QString &message)
{
    Json list = Json::array();
    for (const RivoPrice &p : m_board.adminProducts())
        list.push_back(p.toJson());
    return ApiResponse::ok(list, message);
}

ApiResponse AdminApi::products(const ApiRequest &request)
{
    requireToken(request);
    // Any method other than GET is treated as a write from here on.
    if (request.method == "GET")
        return productList(QString());

    const Json body = JsonBody::object(request.body);
    const auto it = body.find("products");
    if (it == body.end())
        throw RequestFailure(400, QStringLiteral("Eksik alan: products"));
    if (!it->is_array())
        JsonBody::invalid("products");

    // Changes are gathered here and stored together after the loop, so one bad item rejects the
    // request before anything is written.
    std::vector<ProductSettings> changed;
    for (const Json &item : *it) {
        if (!item.is_object())
            JsonBody::invalid("products");
        const qint64 id = JsonBody::integer(item, "id", 1, maxId);
        std::optional<ProductSettings> current;
        // An id may occur twice in one request; the later item then builds on the earlier one
        // instead of on the stored settings. Hiding product 3 in one item and giving it sort order
        // 7 in the next yields one entry with both changes.
        for (const ProductSettings &p : changed) {
            if (p.id == id)
                current = p;
        }
        if (!current)
            current = m_products.byId(id);
        if (!current)
            throw RequestFailure(404, QStringLiteral("Ürün bulunamadı: %1").arg(id));
        ProductSettings p = *current;
        // From here on, a field that the item leaves out keeps its current value.
        if (const auto v =
                JsonBody::optionalInteger(item, "sort_order", std::numeric_limits<qint32>::min(),
                                          std::numeric_limits<qint32>::max()))
            p.sortOrder = *v;
        if (const auto v = JsonBody::optionalBoolean(item, "is_visible"))
            p.isVisible = *v;
        if (const auto v = JsonBody::optionalString(item, "margin_type")) {
            // Tested first, so `marginTypeFromName` sees only these two names.
            if (*v != QLatin1String("fixed") && *v != QLatin1String("percent"))
                JsonBody::invalid("margin_type");
            p.marginType = marginTypeFromName(*v);
        }
        if (const auto v = JsonBody::optionalNumber(item, "buy_margin"))
            p.buyMargin = *v;
        if (const auto v = JsonBody::optionalNumber(item, "sell_margin"))
            p.sellMargin = *v;
        // Keeps at most one entry per id, which the lookup above and the update below build on.
        std::erase_if(changed, [id](const ProductSettings &c) { return c.id == id; });
        changed.push_back(p);
    }
    // Checked over the whole batch before the store is touched: one product with an unusable price
    // stops all the changes.
    requireFinitePrices(changed);
    m_products.update(changed);
    m_board.rebuild();
    return productList(QStringLiteral("Ürünler kaydedildi"));
}

namespace
{

struct MarginInput {
    MarginType type;
    double buy;
    double sell;
};

// Uses the readers for required fields, whereas `products` uses the optional ones: a margin is
// replaced as a whole, type and both values together.
MarginInput readMargins(const Json &body)
{
    const QString type = JsonBody::string(body, "margin_type");
    if (type != QLatin1String("fixed") && type != QLatin1String("percent"))
        JsonBody::invalid("margin_type");
    return MarginInput{marginTypeFromName(type), JsonBody::number(body, "buy_margin"),
                       JsonBody::number(body, "sell_margin")};
}

} // namespace

ApiResponse AdminApi::margins(const ApiRequest &request)
{
    requireToken(request);
    // Handled before the body is parsed, so a reset needs no JSON, and it takes precedence when
    // "default=1" is given too.
    if (request.query.queryItemValue(QStringLiteral("reset")) == QLatin1String("1")) {
        m_products.resetToDefaults();
        m_board.rebuild();
        return productList(QStringLiteral("Tüm marjlar sıfırlandı"));
    }

    const Json body = JsonBody::object(request.body);
    if (request.query.queryItemValue(QStringLiteral("default")) == QLatin1String("1")) {
        const std::optional<BulkMarginScope> scope =
            BulkMarginScopes::fromName(request.query.queryItemValue(QStringLiteral("scope")));
        if (!scope)
            throw RequestFailure(400, QStringLiteral("Geçersiz kapsam: rivo veya doviz olmalı"));
        const MarginInput m = readMargins(body);
        // The new settings are computed first and written only after the price check, so a bulk
        // margin that fails for one product is applied to none.
        const std::vector<ProductSettings> changed =
            m_products.withBulkMargins(*scope, m.type, m.buy, m.sell);
        requireFinitePrices(changed);
        m_products.update(changed);
        m_board.rebuild();
        return productList(QStringLiteral("Toplu marj uygulandı"));
    }

    // Without "reset" or "default", the body names a single product.
    const qint64 id = JsonBody::integer(body, "product_id", 1, maxId);
    const MarginInput m = readMargins(body);
    std::optional<ProductSettings> p = m_products.byId(id);
    if (!p)
        throw RequestFailure(404, QStringLiteral("Ürün bulunamadı: %1").arg(id));
    p->marginType = m.type;
    p->buyMargin = m.buy;
    p->sellMargin = m.sell;
    requireFinitePrices({*p});
    m_products.update({*p});
    m_board.rebuild();
    // The data is null here, while the reset and bulk branches return the full product list.
    return ApiResponse::ok(nullptr, QStringLiteral("Marj güncellendi"));
}

// Throws at the first product whose margins the board cannot turn into finite prices, and names it
// in the message. It must run before `update`, as nothing here undoes a stored change.
void AdminApi::requireFinitePrices(const std::vector<ProductSettings> &changed) const
{
    for (const ProductSettings &p : changed) {
        if (!m_board.givesFinitePrices(p))
            throw RequestFailure(
                400, QStringLiteral("Bu marj %1 için geçersiz bir fiyat verir").arg(p.name));
    }
}

ApiResponse AdminApi::changePassword(const ApiRequest &request)
{
    const AdminAuth::TokenCheck caller = requireToken(request);
    const Json body = JsonBody::object(request.body);
    const QString current = JsonBody::string(body, "current_password");
    const QString next = JsonBody::string(body, "new_password");
    const bool tooShort = next.size() < minPasswordLength;
    // A snapshot of the hash at the time of the request. The current password is checked against
    // it, and `replacePassword` gets it again to notice a change made meanwhile: of two
    // simultaneous requests that verified the same hash, the second to finish gets the 409.
    const QByteArray stored = m_auth.passwordHash(caller.username);
    auto work = m_workers.run([stored, current, next, tooShort] {
        PasswordChange change;
        change.currentMatches = AdminAuth::verifyHash(stored, current);
        // The new password is hashed only when it can be used, which saves the worker a second
        // costly run.
        if (change.currentMatches && !tooShort)
            change.newHash = AdminAuth::hashPassword(next);
        return change;
    });
    if (!work)
        return busy();
    return ApiResponse::deferred(
        work->then(&m_context, [this, caller, stored, tooShort](const PasswordChange &change) {
            // Tested before the length, so a request with a wrong current password and a short new
            // one is told only about the current one.
            if (!change.currentMatches)
                return ApiResponse::fail(400, QStringLiteral("Mevcut şifre hatalı"));
            if (tooShort)
                return ApiResponse::fail(400, QStringLiteral("Yeni şifre en az 6 karakter olmalı"));
            // Both earlier reasons for an empty hash are ruled out by now, so `hashPassword`
            // itself must have failed.
            if (change.newHash.isEmpty())
                throw std::runtime_error("password hashing ran out of memory");
            // The password and the other sessions change together, or not at all.
            if (!m_auth.replacePassword(caller.username, stored, change.newHash, caller.tokenHash))
                return ApiResponse::fail(
                    409, QStringLiteral("Şifre bu arada değişti. Lütfen tekrar deneyin."));
            qCInfo(lcAdmin) << "admin password changed; other sessions revoked";
            return ApiResponse::ok(nullptr, QStringLiteral("Şifre güncellendi"));
        }));
}

} // namespace Server
