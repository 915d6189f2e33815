#!/usr/bin/env python3
"""Start-up and peak memory, one fresh process a run.

startup.py BUILD DEMO CROWDED SCREEN ROUNDS RUNS OUT

start-program on the demo folder and on the crowded one, and minimal-window,
are started in turn, RUNS times each a round, so that the machine's load
falls on all three alike; each is timed from the spawn to the byte it writes
at the first paint of its window (SORTIE_BENCH_FRAME_FD), not to its exit:
ending a process is the system's work, and closing sortie's file watch can
keep it 20 ms, the minimal window's none. Its peak resident set is read from
wait4. Each
round gives its ratios (of the medians of its runs); the JSON keeps every
round's. The peak is the median of the runs' peaks, with their highest. This is done for each way of running that the machine has: the
offscreen platform on all cores and on two (taskset -c 0,1), and a real X
server (Xvfb, when installed) on both. Then sortie-cli targets on the
crowded folder, for its peak. Writes JSON."""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time



FRAME_FD = 3  # the child's descriptor for the first frame's byte


def run(argv, env):
    """Seconds from the spawn to the first frame, and the peak in MiB. A
    program that tells no frame (sortie-cli) is timed to its exit."""
    read, write = os.pipe()
    env = dict(env, SORTIE_BENCH_FRAME_FD=str(FRAME_FD))
    started = time.perf_counter()
    with open(os.devnull, "wb") as null:
        pid = os.posix_spawn(argv[0], argv, env,
                             file_actions=[(os.POSIX_SPAWN_DUP2, null.fileno(), 1),
                                           (os.POSIX_SPAWN_DUP2, null.fileno(), 2),
                                           (os.POSIX_SPAWN_DUP2, write, FRAME_FD)])
        os.close(write)
        told = os.read(read, 1)  # empty at the exit of a program that tells none
        took = time.perf_counter() - started
        os.close(read)
        _, status, usage = os.wait4(pid, 0)
    if not told:
        took = time.perf_counter() - started
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"startup: {' '.join(argv)} failed ({status})")
    return took, usage.ru_maxrss / 1024.0  # KiB to MiB


def spread(values):
    return {"median": statistics.median(values), "min": min(values), "max": max(values)}


def measure(programs, env, prefix, rounds, runs):
    """Every program RUNS times a round, in turn; the figures of each round."""
    names = list(programs)
    argv = {name: prefix + programs[name] for name in names}
    for name in names:  # warm the caches; builds MyWorld.bmp if missing
        run(argv[name], env)
    per_round = []
    peaks = {name: [] for name in names}
    for r in range(rounds):
        times = {name: [] for name in names}
        for k in range(runs):
            turn = (r * runs + k) % len(names)
            for name in names[turn:] + names[:turn]:
                took, peak = run(argv[name], env)
                times[name].append(took)
                peaks[name].append(peak)
        per_round.append({name: statistics.median(times[name]) for name in names})
    result = {
        name: dict(spread([p[name] for p in per_round]), runs=rounds * runs,
                   peak_MiB=statistics.median(peaks[name]), peak_max_MiB=max(peaks[name]))
        for name in names
    }
    result["ratios"] = {
        "demo_to_minimal": spread([p["demo"] / p["minimal"] for p in per_round]),
        "crowded_to_demo": spread([p["crowded"] / p["demo"] for p in per_round]),
    }
    result["rounds"] = per_round
    return result


def start_xvfb(screen_size):
    """An X server of its own on a free display; (process, display) or None."""
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        return None
    read, write = os.pipe()
    # -displayfd: the server picks a free display and writes its number.
    server = subprocess.Popen(
        [xvfb, "-displayfd", str(write), "-screen", "0", screen_size, "-nolisten", "tcp"],
        pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        display = pipe.readline().strip()
    if not display:
        server.kill()
        return None
    return server, ":" + display


def main():
    build, demo, crowded, screen, rounds, runs, out = sys.argv[1:8]
    rounds, runs = int(rounds), int(runs)
    programs = {
        "minimal": [f"{build}/bench/app/minimal-window"],
        "demo": [f"{build}/bench/app/start-program", demo],
        "crowded": [f"{build}/bench/app/start-program", crowded],
    }
    # start-program keeps the game folder named as sortie does: in settings
    # of the run's own, never the user's.
    config = tempfile.mkdtemp(prefix="sortie-startup-")
    base = dict(os.environ, XDG_CONFIG_HOME=config)
    try:
        offscreen = dict(base, QT_QPA_PLATFORM="offscreen:configfile=" + screen)
        taskset = shutil.which("taskset")
        two = [taskset, "-c", "0,1"] if taskset else None
        result = {"ways": {}}
        result["ways"]["offscreen"] = measure(programs, offscreen, [], rounds, runs)
        if two:
            result["ways"]["offscreen, 2 cores"] = measure(programs, offscreen, two, rounds, runs)
        xvfb = start_xvfb("1920x1080x24")
        if xvfb:
            server, display = xvfb
            try:
                x = dict(base, QT_QPA_PLATFORM="xcb", DISPLAY=display)
                x.pop("WAYLAND_DISPLAY", None)
                result["ways"]["Xvfb"] = measure(programs, x, [], rounds, runs)
                if two:
                    result["ways"]["Xvfb, 2 cores"] = measure(programs, x, two, rounds, runs)
            finally:
                server.terminate()
                server.wait()
        cli = [f"{build}/cli/sortie-cli", "targets", "--game-dir", crowded]
        result["cli_targets_crowded"] = {"peak_MiB": max(run(cli, offscreen)[1] for _ in range(3))}
    finally:
        shutil.rmtree(config, ignore_errors=True)
    with open(out, "w") as f:
        json.dump(result, f, indent=1)


if __name__ == "__main__":
    main()
