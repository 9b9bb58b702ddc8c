#!/usr/bin/env python3
"""Rows of the showcase benchmark's frame table, from monotonic stamps in microseconds.

    frame_rows.py probe LABEL PROBE
    frame_rows.py frames LABEL LOG PROBE CPU_BEFORE CPU_AFTER CLK_TCK

probe: the row of a bare 60 Hz probe run alone (PROBE: bench/timing_probe.py's output).
frames: the row of the program from its TAVIK_RIVO_FRAME_COST log (LOG), over the window of the
probe that ran beside it (PROBE), with the CPU and RSS samples taken at the window's ends
("utime+stime rss_kb ... seconds"), followed by the probe's own row and how many of the
program's late frames overlap a late wake-up of the probe.
"""
import statistics
import sys

LATE_US = 20000


def percentile(ordered, q):
    return ordered[min(len(ordered) - 1, int(round(q * (len(ordered) - 1))))]


def late(stamps):
    return [(a, b) for a, b in zip(stamps, stamps[1:]) if b - a > LATE_US]


def intervals(label, stamps):
    """Count, interval median / p99 / max in ms and intervals over 20 ms, as a row's start."""
    gaps = sorted((b - a) / 1000 for a, b in zip(stamps, stamps[1:]))
    if not gaps:
        return f"{label:<36} no stamps"
    return (f"{label:<36} {len(stamps):5d}  {statistics.median(gaps):5.1f} /"
            f"{percentile(gaps, 0.99):5.1f} /{gaps[-1]:6.1f}  {len(late(stamps)):4d}")


def read_stamps(path):
    return [int(v) for v in open(path) if v.strip()]


def frames_row(label, log, probe, before, after, hz):
    start, end = probe[0], probe[-1]
    times, costs = [], []
    for line in open(log, errors="replace"):
        if line.startswith("frame-cost "):
            f = dict(kv.split("=") for kv in line.split()[1:])
            if start <= int(f["mono_us"]) <= end:
                times.append(int(f["mono_us"]))
                costs.append((int(f["sync_us"]) + int(f["render_us"])) / 1000)
    if len(times) < 2:
        print(f"{label:<36} no frames logged")
        return
    costs.sort()
    cpu = 100 * (int(after[0]) - int(before[0])) / hz / (float(after[3]) - float(before[3]))
    print(f"{intervals(label, times)}   {statistics.median(costs):5.2f} /"
          f"{percentile(costs, 0.99):6.2f}  {cpu:5.1f}  {int(after[1]) / 1024:4.0f}")
    probe_late = late(probe)
    slow = late(times)
    shared = sum(any(a < d and c < b for c, d in probe_late) for a, b in slow)
    print(f"{intervals('  bare 60 Hz probe beside it', probe)}"
          f"   late frames with the probe late too: {shared} of {len(slow)}")


def main():
    if sys.argv[1] == "probe":
        print(intervals(sys.argv[2], read_stamps(sys.argv[3])))
    else:
        label, log, probe = sys.argv[2:5]
        frames_row(label, log, read_stamps(probe), sys.argv[5].split(), sys.argv[6].split(),
                   int(sys.argv[7]))


if __name__ == "__main__":
    main()
