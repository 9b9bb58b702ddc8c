#pragma once

#include <QString>
#include <exception>
#include <string>

// The failure of a server operation that the user is meant to read: `message` is a Turkish
// sentence shown unchanged in a snack bar, banner or error line.
class ApiException : public std::exception
{
public:
    explicit ApiException(QString message)
        : message(std::move(message)), m_what(this->message.toStdString())
    {
    }
    const char *what() const noexcept override { return m_what.c_str(); }

    QString message;

private:
    std::string m_what;
};

// The server no longer takes the stored admin token (it expired, or the password was changed
// elsewhere). By the time this is raised the token has been forgotten; the user logs in again.
class SessionEndedFailure : public ApiException
{
public:
    using ApiException::ApiException;
};
