#!/usr/bin/env python3
"""Start-up and peak memory, one fresh process a run.

start-program on the demo folder and on the crowded one, and minimal-window,
are started in turn, round after round, so that the machine's load falls on
all three alike; each is timed from the spawn to its exit (at the first
paint of its window) and its peak resident set read from wait4. Then
sortie-cli targets on the crowded folder, for its peak. Writes JSON."""
import json
import os
import statistics
import sys
import time


def run(argv, env):
    started = time.perf_counter()
    with open(os.devnull, "wb") as null:
        pid = os.posix_spawn(argv[0], argv, env,
                             file_actions=[(os.POSIX_SPAWN_DUP2, null.fileno(), 1),
                                           (os.POSIX_SPAWN_DUP2, null.fileno(), 2)])
        _, status, usage = os.wait4(pid, 0)
    took = time.perf_counter() - started
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"startup: {' '.join(argv)} failed ({status})")
    return took, usage.ru_maxrss / 1024.0  # KiB to MiB


def main():
    build, demo, crowded, screen, rounds, out = sys.argv[1:7]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen:configfile=" + screen)
    programs = {
        "minimal": [f"{build}/bench/app/minimal-window"],
        "demo": [f"{build}/bench/app/start-program", demo],
        "crowded": [f"{build}/bench/app/start-program", crowded],
    }
    for argv in programs.values():  # warm the caches; builds MyWorld.bmp if missing
        run(argv, env)
    times = {name: [] for name in programs}
    peaks = {name: [] for name in programs}
    names = list(programs)
    for r in range(int(rounds)):
        for name in names[r % 3:] + names[:r % 3]:
            took, peak = run(programs[name], env)
            times[name].append(took)
            peaks[name].append(peak)
    cli = [f"{build}/cli/sortie-cli", "targets", "--game-dir", crowded]
    cli_peaks = [run(cli, env)[1] for _ in range(3)]
    result = {
        name: {"median_s": statistics.median(times[name]), "min_s": min(times[name]),
               "max_s": max(times[name]), "peak_MiB": max(peaks[name]), "runs": len(times[name])}
        for name in programs
    }
    result["cli_targets_crowded"] = {"peak_MiB": max(cli_peaks)}
    with open(out, "w") as f:
        json.dump(result, f, indent=1)


if __name__ == "__main__":
    main()
