#pragma once

#include <stdexcept>
#include <string>

// A text that is not JSON at all (or not the JSON kind a reader needs at its top level).
class JsonFormatFailure : public std::runtime_error
{
public:
    explicit JsonFormatFailure(const std::string &detail)
        : std::runtime_error("FormatException: " + detail)
    {
    }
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
