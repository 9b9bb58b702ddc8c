#pragma once

// The program's start: `--help`, `--version` and `--check` without a display, else the window
// (or a screenshot run). A failure before the window shows is reported as one line on standard
// error, exit status 1.
namespace Startup
{
// The program's exit status.
int run(int argc, char *argv[]);
} // namespace Startup
