#pragma once

#include <QString>

#include <stdexcept>
#include <string>

// A text that is not JSON at all (or not the JSON kind a reader needs at its top level).
// `description`, when given, says in Turkish which part of the text was wrong and how, for a
// person reading a diagnostic; what() keeps the technical detail.
class JsonFormatFailure : public std::runtime_error
{
public:
    explicit JsonFormatFailure(const std::string &detail, QString description = {})
        : std::runtime_error("FormatException: " + detail), description(std::move(description))
    {
    }
    QString description;
};

// A JSON value of the wrong kind under a key whose kind a reader insists on
// (for example "sort_order" holding "3" or 3.0).
class JsonTypeFailure : public std::runtime_error
{
public:
    explicit JsonTypeFailure(const std::string &detail) : std::runtime_error("TypeError: " + detail)
    {
    }
};
