/*
 * Answers the admin requests: login, the product list and its edits, margin changes and the
 * password change. Except for login, each request first passes the bearer token check, then has
 * its body read and checked before anything is stored. Product and margin changes go to the
 * product store and are followed by a rebuild of the price board, since the product list in the
 * answers is taken from the board. Refusals leave in two ways: as a thrown RequestFailure, or as a
 * returned ApiResponse::fail.
 */
#include "AdminApi.h"

#include "JsonBody.h"
#include "RequestFailure.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAdmin, "rivo.server.admin")

using Json = nlohmann::ordered_json;

AdminApi::AdminApi(AdminAuth &auth, ProductStore &products, PriceBoard &board, Clock clock)
    : m_auth(auth), m_products(products), m_board(board), m_clock(std::move(clock))
{
}

// Returns only for a valid token and throws a 401 for every other state, so callers need no check
// of their own. The result also carries the user name and token hash that changePassword() needs.
AdminAuth::TokenCheck AdminApi::requireToken(const ApiRequest &request)
{
    const QByteArray header = request.header("Authorization").trimmed();
    QString token;
    // The scheme is matched without regard to case, and 7 is the length of "Bearer " with its
    // space. "bearer abc" gives the token "abc"; a bare "Bearer" has 6 characters after trimming
    // and leaves the token empty.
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

// The throttle is asked before the body is read, so a blocked client gets its 429 without a
// password check. The time is read once and used for the throttle and the new token alike.
ApiResponse AdminApi::login(const ApiRequest &request)
{
    const qint64 now = m_clock();
    const QString client = request.clientAddress;
    if (m_throttle.isBlocked(client, now)) {
        // Rounds up to whole minutes so that the client is not told to return too early: 61000 ms
        // gives 120999 / 60000 = 2 minutes, and Retry-After says 120 seconds.
        const qint64 minutes = (m_throttle.retryAfterMs(client, now) + 59999) / 60000;
        ApiResponse response = ApiResponse::fail(
            429, QStringLiteral("Çok fazla hatalı giriş denemesi. Lütfen %1 dakika sonra tekrar "
                                "deneyin.")
                     .arg(minutes));
        response.headers.append(
            qMakePair(QByteArray("Retry-After"), QByteArray::number(minutes * 60)));
        return response;
    }
    const Json body = JsonBody::object(request.body);
    const QString username = JsonBody::string(body, "username");
    const QString password = JsonBody::string(body, "password");
    // A wrong name and a wrong password count as the same failure and get the same message, so the
    // text does not tell which one was wrong.
    if (username != QLatin1String(AdminAuth::adminUser) ||
        !m_auth.verifyPassword(username, password)) {
        m_throttle.recordFailure(client, now);
        qCInfo(lcAdmin) << "failed admin login from" << client;
        return ApiResponse::fail(401, QStringLiteral("Kullanıcı adı veya şifre hatalı"));
    }
    m_throttle.recordSuccess(client);
    Json data = Json::object();
    data["token"] = m_auth.issueToken(username, now).toStdString();
    qCInfo(lcAdmin) << "admin login from" << client;
    return ApiResponse::ok(data, QStringLiteral("Giriş başarılı"));
}

// Reads the board rather than the store, so a caller that has changed products must rebuild the
// board first.
ApiResponse AdminApi::productList(const QString &message)
{
    Json list = Json::array();
    for (const RivoPrice &p : m_board.adminProducts())
        list.push_back(p.toJson());
    return ApiResponse::ok(list, message);
}

// GET lists the products; any other method is handled as a save. Items are collected and checked
// first and stored together at the end, so an unknown id or a bad field in a later item leaves the
// earlier ones unstored too.
ApiResponse AdminApi::products(const ApiRequest &request)
{
    requireToken(request);
    if (request.method == "GET")
        return productList(QString());

    const Json body = JsonBody::object(request.body);
    const auto it = body.find("products");
    if (it == body.end())
        throw RequestFailure(400, QStringLiteral("Eksik alan: products"));
    if (!it->is_array())
        JsonBody::invalid("products");

    // Holds the full new settings of each product named so far, with one entry per id.
    std::vector<ProductSettings> changed;
    for (const Json &item : *it) {
        if (!item.is_object())
            JsonBody::invalid("products");
        const qint64 id = JsonBody::integer(item, "id");
        // An id that appears twice continues from its earlier item, not from the store. With {id
        // 3, sort_order 1} and then {id 3, is_visible false}, the one entry for product 3 carries
        // both changes.
        std::optional<ProductSettings> current;
        for (const ProductSettings &p : changed) {
            if (p.id == id)
                current = p;
        }
        if (!current)
            current = m_products.byId(id);
        if (!current)
            throw RequestFailure(404, QStringLiteral("Ürün bulunamadı: %1").arg(id));
        ProductSettings p = *current;
        // Fields are optional here: one that yields no value keeps the product's current setting.
        if (const auto v = JsonBody::optionalInteger(item, "sort_order"))
            p.sortOrder = *v;
        if (const auto v = JsonBody::optionalBoolean(item, "is_visible"))
            p.isVisible = *v;
        if (const auto v = JsonBody::optionalString(item, "margin_type")) {
            if (*v != QLatin1String("fixed") && *v != QLatin1String("percent"))
                JsonBody::invalid("margin_type");
            p.marginType = marginTypeFromName(*v);
        }
        if (const auto v = JsonBody::optionalNumber(item, "buy_margin"))
            p.buyMargin = *v;
        if (const auto v = JsonBody::optionalNumber(item, "sell_margin"))
            p.sellMargin = *v;
        // Drops the earlier entry for this id before adding the newer one, which already includes
        // its changes.
        std::erase_if(changed, [id](const ProductSettings &c) { return c.id == id; });
        changed.push_back(p);
    }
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

// Reads a complete margin; unlike in products(), no field is optional. The type name is checked
// before conversion, so marginTypeFromName() gets only "fixed" or "percent".
MarginInput readMargins(const Json &body)
{
    const QString type = JsonBody::string(body, "margin_type");
    if (type != QLatin1String("fixed") && type != QLatin1String("percent"))
        JsonBody::invalid("margin_type");
    return MarginInput{marginTypeFromName(type), JsonBody::number(body, "buy_margin"),
                       JsonBody::number(body, "sell_margin")};
}

} // namespace

// Has three forms, tried in this order: reset=1 for all products, default=1 for a group of
// categories, and otherwise one product named in the body. If both flags are given, reset wins.
ApiResponse AdminApi::margins(const ApiRequest &request)
{
    requireToken(request);
    // Handled before the body is parsed, so a reset needs no body.
    if (request.query.queryItemValue(QStringLiteral("reset")) == QLatin1String("1")) {
        m_products.resetToDefaults();
        m_board.rebuild();
        return productList(QStringLiteral("Tüm marjlar sıfırlandı"));
    }

    const Json body = JsonBody::object(request.body);
    if (request.query.queryItemValue(QStringLiteral("default")) == QLatin1String("1")) {
        const QString scope = request.query.queryItemValue(QStringLiteral("scope"));
        // The scope decides which categories the margin reaches. MADEN is in neither scope, so a
        // bulk margin leaves those products as they are.
        QStringList categories;
        if (scope == QLatin1String("rivo"))
            categories = {QStringLiteral("ALTIN"), QStringLiteral("SARRAFIYE")};
        else if (scope == QLatin1String("doviz"))
            categories = {QStringLiteral("DOVIZ")};
        else
            throw RequestFailure(400, QStringLiteral("Geçersiz kapsam: rivo veya doviz olmalı"));
        const MarginInput m = readMargins(body);
        m_products.setMarginsForCategories(categories, m.type, m.buy, m.sell);
        m_board.rebuild();
        return productList(QStringLiteral("Toplu marj uygulandı"));
    }

    const qint64 id = JsonBody::integer(body, "product_id");
    const MarginInput m = readMargins(body);
    std::optional<ProductSettings> p = m_products.byId(id);
    if (!p)
        throw RequestFailure(404, QStringLiteral("Ürün bulunamadı: %1").arg(id));
    // Only the margin fields of the loaded settings are replaced, so the sort order and visibility
    // are written back unchanged.
    p->marginType = m.type;
    p->buyMargin = m.buy;
    p->sellMargin = m.sell;
    m_products.update({*p});
    m_board.rebuild();
    return ApiResponse::ok(nullptr, QStringLiteral("Marj güncellendi"));
}

// Needs the current password as well as a valid token. A wrong one gives 400 rather than 401,
// because the session itself is still valid.
ApiResponse AdminApi::changePassword(const ApiRequest &request)
{
    const AdminAuth::TokenCheck caller = requireToken(request);
    const Json body = JsonBody::object(request.body);
    const QString current = JsonBody::string(body, "current_password");
    const QString next = JsonBody::string(body, "new_password");
    if (!m_auth.verifyPassword(caller.username, current))
        return ApiResponse::fail(400, QStringLiteral("Mevcut şifre hatalı"));
    // The length is counted in UTF-16 units, as QString stores them: 5 are refused, 6 are
    // accepted.
    if (next.size() < 6)
        return ApiResponse::fail(400, QStringLiteral("Yeni şifre en az 6 karakter olmalı"));
    m_auth.setPassword(caller.username, next);
    // Passing the caller's token hash keeps this session signed in while the user's other tokens
    // end. It runs after the new password is set, so a failure there ends no session.
    m_auth.revokeOtherTokens(caller.username, caller.tokenHash);
    qCInfo(lcAdmin) << "admin password changed; other sessions revoked";
    return ApiResponse::ok(nullptr, QStringLiteral("Şifre güncellendi"));
}
