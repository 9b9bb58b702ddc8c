/*
 * Supplies a fixed row count of 3, which endpointRows() passes on.
 */
#pragma once

inline int storedRows()
{
    return 3;
}
