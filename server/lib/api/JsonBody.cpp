/*
 * Reads typed values out of a request body and throws RequestFailure at the first thing that does
 * not fit. object() comes first and yields the JSON object that the other readers take. The
 * optional readers hold the type and range checks; the required ones only add a test that the key
 * is present. A key holding null counts as present, so it is refused as the wrong type.
 */
#include "api/JsonBody.h"

#include "api/RequestFailure.h"

#include <cmath>

using Json = JsonBody::Json;

Json JsonBody::object(const QByteArray &body)
{
    // With exceptions turned off, bad JSON comes back as a discarded value, which is tested next.
    Json parsed = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (parsed.is_discarded())
        throw RequestFailure(400, QStringLiteral("Geçersiz JSON gövdesi"));
    if (!parsed.is_object())
        throw RequestFailure(400, QStringLiteral("İstek gövdesi bir JSON nesnesi olmalı"));
    return parsed;
}

// Never returns, so the readers can go on after a failed check as if the type were right.
void JsonBody::invalid(const char *key)
{
    throw RequestFailure(400, QStringLiteral("Geçersiz alan: %1").arg(QLatin1String(key)));
}

namespace
{

const Json &required(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end())
        throw RequestFailure(400, QStringLiteral("Eksik alan: %1").arg(QLatin1String(key)));
    return *it;
}

} // namespace

std::optional<QString> JsonBody::optionalString(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    if (!it->is_string())
        invalid(key);
    return QString::fromStdString(it->get<std::string>());
}

std::optional<double> JsonBody::optionalNumber(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    if (!it->is_number())
        invalid(key);
    const double value = it->get<double>();
    if (!std::isfinite(value))
        invalid(key);
    return value;
}

std::optional<qint64> JsonBody::optionalInteger(const Json &object, const char *key, qint64 min,
                                                qint64 max)
{
    const auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    // A number written with a fraction is refused even when it is whole: 3.0 fails, 3 passes.
    if (!it->is_number_integer())
        invalid(key);
    // Integers above the signed range arrive unsigned; they must not wrap into it.
    bool inRange = false;
    // With min -5 and max 10, 18446744073709551615 cast to signed would be -1 and pass, so it is
    // compared unsigned. The bounds are tested for sign before their own casts, as a negative one
    // would turn into a huge number.
    if (it->is_number_unsigned()) {
        const quint64 value = it->get<quint64>();
        inRange = max >= 0 && value <= quint64(max) && (min <= 0 || value >= quint64(min));
    } else {
        const qint64 value = it->get<qint64>();
        inRange = value >= min && value <= max;
    }
    if (!inRange)
        throw RequestFailure(400, QStringLiteral("Geçersiz alan: %1 (%2 ile %3 arasında bir tam "
                                                 "sayı olmalı)")
                                      .arg(QLatin1String(key))
                                      .arg(min)
                                      .arg(max));
    // Cannot wrap: the value is at most `max`, which is itself a qint64.
    return it->get<qint64>();
}

std::optional<bool> JsonBody::optionalBoolean(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    if (!it->is_boolean())
        invalid(key);
    return it->get<bool>();
}

// required() throws when the key is absent, so the optional is never empty when dereferenced. The
// three readers below work the same way.
QString JsonBody::string(const Json &object, const char *key)
{
    required(object, key);
    return *optionalString(object, key);
}

double JsonBody::number(const Json &object, const char *key)
{
    required(object, key);
    return *optionalNumber(object, key);
}

qint64 JsonBody::integer(const Json &object, const char *key, qint64 min, qint64 max)
{
    required(object, key);
    return *optionalInteger(object, key, min, max);
}

bool JsonBody::boolean(const Json &object, const char *key)
{
    required(object, key);
    return *optionalBoolean(object, key);
}
