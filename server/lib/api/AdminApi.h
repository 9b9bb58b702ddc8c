#pragma once

#include "auth/AdminAuth.h"
#include "auth/LoginThrottle.h"
#include "auth/PasswordWorkers.h"
#include "feeds/PriceBoard.h"
#include "http/ApiRequest.h"
#include "http/ApiResponse.h"
#include "storage/ProductStore.h"

#include <QObject>

#include <functional>
#include <vector>

namespace Server
{
// The admin endpoints: login, the product list with its order and visibility, single, group
// and reset margins, and the password change. Every call but the login needs a valid token.
// Password checks run on the password workers; their replies come later (ApiResponse::later),
// built back on this thread. Failed logins are throttled per client address and in total.
class AdminApi
{
public:
    using Clock = std::function<qint64()>;

    AdminApi(AdminAuth &auth, ProductStore &products, PriceBoard &board, PasswordWorkers &workers,
             Clock clock, int maxTotalLoginFailures = 50);

    ApiResponse login(const ApiRequest &request);
    ApiResponse products(const ApiRequest &request);
    ApiResponse margins(const ApiRequest &request);
    ApiResponse changePassword(const ApiRequest &request);

    // The token check shared with the settings endpoint: throws RequestFailure 401.
    AdminAuth::TokenCheck requireToken(const ApiRequest &request);

private:
    ApiResponse productList(const QString &message);
    // Refuses changes whose margins would give a price that is not a finite number.
    void requireFinitePrices(const std::vector<ProductSettings> &changed) const;

    AdminAuth &m_auth;
    ProductStore &m_products;
    PriceBoard &m_board;
    PasswordWorkers &m_workers;
    Clock m_clock;
    LoginThrottle m_throttle;
    QObject m_context; // the thread, and the lifetime, of the work that comes back
};

} // namespace Server
