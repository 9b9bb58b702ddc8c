#pragma once

#include "data/services/ApiException.h"

#include <QString>

#include <exception>

// The text form of a failure held by a provider: an ApiException's message as is, any other
// exception's description.
inline QString failureMessage(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException &e) {
        return e.message;
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown failure");
    }
}
