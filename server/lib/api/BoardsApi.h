#pragma once

#include "api/AdminApi.h"
#include "boards/BoardWatch.h"
#include "http/ApiRequest.h"
#include "http/ApiResponse.h"

namespace Server
{
// board_status.php, where the boards report (the router checks their app key first), and
// admin/boards.php, where the admin lists the boards (GET) and forgets one (DELETE ?id=...).
class BoardsApi
{
public:
    BoardsApi(BoardWatch &watch, AdminApi &admin) : m_watch(watch), m_admin(admin) {}

    ApiResponse status(const ApiRequest &request);
    ApiResponse admin(const ApiRequest &request);

private:
    BoardWatch &m_watch;
    AdminApi &m_admin;
};

} // namespace Server
