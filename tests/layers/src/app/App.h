/*
 * The app layer's entry point, a stub returning 0; inline, so several sources may include it.
 */
#pragma once

inline int runApp()
{
    return 0;
}
