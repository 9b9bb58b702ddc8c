#pragma once

#include "http/ApiResponse.h"

#include <QByteArray>

// Writes a reply in HTTP/1.1 form: status line, headers (with Content-Length), body.
class HttpWire
{
public:
    static QByteArray serialize(const ApiResponse &response);
    static QByteArray reasonPhrase(int status);
};
