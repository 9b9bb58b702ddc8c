#pragma once

#include "client/FailureText.h"

#include <QString>

#include <exception>

// The text form of a failure held by the shared state or shown by a screen: an ApiException's
// message as is, a Turkish line for every other failure (FailureText).
inline QString failureMessage(const std::exception_ptr &failure,
                              FailureText::Origin origin = FailureText::Origin::server)
{
    return FailureText::of(failure, origin);
}
