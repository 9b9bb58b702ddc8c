#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>

// Strict readers of request bodies. Every failure is a RequestFailure with status 400 and a
// Turkish message that names the offending key.
class JsonBody
{
public:
    using Json = nlohmann::ordered_json;

    // The body as a JSON object.
    static Json object(const QByteArray &body);

    static QString string(const Json &object, const char *key);
    static double number(const Json &object, const char *key); // finite
    // An integer from `min` to `max`; one outside them (also one beyond 64 bits) is refused.
    static qint64 integer(const Json &object, const char *key,
                          qint64 min = std::numeric_limits<qint64>::min(),
                          qint64 max = std::numeric_limits<qint64>::max());
    static bool boolean(const Json &object, const char *key);

    // The same, or none when the key is absent.
    static std::optional<QString> optionalString(const Json &object, const char *key);
    static std::optional<double> optionalNumber(const Json &object, const char *key);
    static std::optional<qint64> optionalInteger(const Json &object, const char *key,
                                                 qint64 min = std::numeric_limits<qint64>::min(),
                                                 qint64 max = std::numeric_limits<qint64>::max());
    static std::optional<bool> optionalBoolean(const Json &object, const char *key);

    [[noreturn]] static void invalid(const char *key);
};
