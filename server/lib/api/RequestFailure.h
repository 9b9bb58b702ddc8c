#pragma once

#include <QString>

#include <stdexcept>

// A request the server refuses: the HTTP status and the Turkish message of the envelope.
class RequestFailure : public std::runtime_error
{
public:
    RequestFailure(int status, QString message)
        : std::runtime_error(message.toStdString()), status(status), message(std::move(message))
    {
    }

    int status;
    QString message;
};
