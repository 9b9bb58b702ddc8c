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
