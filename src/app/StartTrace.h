#pragma once

class AppContext;

// Start-up diagnostic for the board benchmark: when TAVIK_RIVO_TRACE_START is set, prints one
// line "first-price-frame monotonic_ns=N" on standard error as soon as the first frame showing a
// price snapshot has been presented (N: CLOCK_MONOTONIC, comparable with the launcher's clock).
// Does nothing without the variable.
class StartTrace
{
public:
    StartTrace() = delete;

    // Call once the root view is loaded.
    static void install(const AppContext &context);
};
