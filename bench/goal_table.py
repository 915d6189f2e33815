#!/usr/bin/env python3
"""The speed goals with the figures measured: goal_table.py APP MAP STARTUP,
the JSON of app_bench, of map_bench and of startup.py."""
import json
import sys

UNIT = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def load(path):
    with open(path) as f:
        data = json.load(f)
    runs = {}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            sys.exit(f"goal_table: {b['name']}: {b.get('error_message')}")
        # The median of the repetitions where there are some.
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"])
        name = name.split("/iterations:")[0].split("/repeats:")[0]
        b["ms"] = b["real_time"] * UNIT[b["time_unit"]]
        runs[name] = b
    return runs


def main():
    app, maps = load(sys.argv[1]), load(sys.argv[2])
    with open(sys.argv[3]) as f:
        start = json.load(f)
    rows = []

    def row(what, goal, figure, met):
        rows.append((what, goal, figure, "met" if met else "not met"))

    new300 = app["BM_MapMoveOntoNewTarget/300"]["ms"]
    new64k = app["BM_MapMoveOntoNewTarget/65535"]["ms"]
    row("pointer move onto a new target, through the map widget, 300 and 65,535 targets",
        "< 0.2 ms", f"{new300:.3f} ms / {new64k:.3f} ms", max(new300, new64k) < 0.2)
    clear = app["BM_MapMoveOverNoTarget/65535"]["ms"]
    row("pointer move within the map, over no target, 65,535 targets", "< 0.05 ms",
        f"{clear:.3f} ms", clear < 0.05)
    change, bare = app["BM_AircraftPictureChange"]["ms"], app["BM_BarePixmapSwap"]["ms"]
    row("pointer move that changes the aircraft picture, through the widget",
        "<= 1.3x a bare pixmap swap of the same size in the same benchmark binary",
        f"{change * 1e3:.0f} us vs {bare * 1e3:.0f} us: {change / bare:.2f}x", change / bare <= 1.3)
    first = app["BM_OptionRowsFirstMoves"]["ms"] / app["BM_OptionRowsFirstMoves"]["moves"]
    later = app["BM_OptionRowsLaterMoves"]["ms"] / app["BM_OptionRowsLaterMoves"]["moves"]
    row("first move onto each option row", "same cost as later moves (<= 1.3x)",
        f"{first:.2f} ms vs {later:.2f} ms: {first / later:.1f}x", first / later <= 1.3)
    held = app["BM_DecodedPicturesHeld"]
    row("decoded pictures held", "<= 12 MiB",
        f"{held['rss_growth_MiB']:.1f} MiB (estimate: VmRSS growth after every zone shown once; "
        f"{held['pictures']:.0f} pictures, {held['pictures_MiB']:.1f} MiB if each is kept at "
        f"the panel's size)", held["rss_growth_MiB"] <= 12)
    demo, minimal, crowded = (start[k]["median_s"] * 1e3 for k in ("demo", "minimal", "crowded"))
    row("start-up to the window shown, demo folder",
        "<= 1.5x the minimal Qt window program shown full screen, side by side",
        f"{demo:.0f} ms vs {minimal:.0f} ms: {demo / minimal:.2f}x", demo / minimal <= 1.5)
    row("start-up at 65,535 targets", "<= 1.5x the demo folder's start-up",
        f"{crowded:.0f} ms vs {demo:.0f} ms: {crowded / demo:.2f}x", crowded / demo <= 1.5)
    peak, cli = start["crowded"]["peak_MiB"], start["cli_targets_crowded"]["peak_MiB"]
    row("peak memory at 65,535 targets: sortie / sortie-cli targets", "<= 60 MiB / <= 20 MiB",
        f"{peak:.0f} MiB / {cli:.0f} MiB", peak <= 60 and cli <= 20)
    markers = maps["BM_DrawMarkers/65535"]["ms"]
    row("markers for 65,535 targets", "<= 10 ms", f"{markers:.1f} ms", markers <= 10)

    print("| goal | target | measured | |")
    print("|---|---|---|---|")
    for r in rows:
        print("| " + " | ".join(r) + " |")
    met = sum(r[3] == "met" for r in rows)
    print(f"\n{met} of {len(rows)} goals met. Start-up: median of {start['demo']['runs']} runs "
          f"each; minimal window {minimal:.0f} ms, peak {start['minimal']['peak_MiB']:.0f} MiB; "
          f"demo folder peak {start['demo']['peak_MiB']:.0f} MiB.")


if __name__ == "__main__":
    main()
