#!/usr/bin/env python3
"""A bare 60 Hz loop: how late this machine wakes a sleeping thread.

    timing_probe.py SECONDS OUT

Sleeps to a deadline every 1/60 s for SECONDS and writes the monotonic time of each wake-up to
OUT, one integer of microseconds per line (the clock of the program's frame-cost trace). It does
no work between wake-ups, so an interval well past 16.7 ms is the machine's own: the scheduler or,
on a virtual machine, the host not running this machine's processor in time. The showcase
benchmark runs it alone and beside each frame row of the program.
"""
import sys
import time

PERIOD = 1 / 60


def main() -> None:
    seconds, out = float(sys.argv[1]), sys.argv[2]
    start = time.monotonic()
    deadline = start + PERIOD
    stamps = []
    while True:
        delay = deadline - time.monotonic()
        if delay > 0:
            time.sleep(delay)
        now = time.monotonic()
        stamps.append(int(now * 1e6))
        if now - start >= seconds:
            break
        deadline += PERIOD
        if deadline < now:  # woken late: the next deadline counts from now, with no burst
            deadline = now + PERIOD
    with open(out, "w") as f:
        f.write("\n".join(map(str, stamps)) + "\n")


if __name__ == "__main__":
    main()
