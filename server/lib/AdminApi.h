#pragma once

#include "AdminAuth.h"
#include "ApiRequest.h"
#include "ApiResponse.h"
#include "LoginThrottle.h"
#include "PriceBoard.h"
#include "ProductStore.h"

#include <functional>

// The admin endpoints: login, the product list with its order and visibility, single, group
// and reset margins, and the password change. Every call but the login needs a valid token.
class AdminApi
{
public:
    using Clock = std::function<qint64()>;

    AdminApi(AdminAuth &auth, ProductStore &products, PriceBoard &board, Clock clock);

    ApiResponse login(const ApiRequest &request);
    ApiResponse products(const ApiRequest &request);
    ApiResponse margins(const ApiRequest &request);
    ApiResponse changePassword(const ApiRequest &request);

    // The token check shared with the settings endpoint: throws RequestFailure 401.
    AdminAuth::TokenCheck requireToken(const ApiRequest &request);

private:
    ApiResponse productList(const QString &message);

    AdminAuth &m_auth;
    ProductStore &m_products;
    PriceBoard &m_board;
    Clock m_clock;
    LoginThrottle m_throttle;
};
