#!/usr/bin/env python3
"""The speed goals with the figures measured: goal_table.py MAP STARTUP APP...,
the JSON of map_bench (its repetitions), of startup.py, and of app_bench, one
file a round. Each figure is the median of the rounds with their spread
(min-max); a ratio is taken within each round, both sides measured side by
side there, and its median is what meets the goal or not."""
import json
import statistics
import sys

UNIT = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def load(path):
    """Every run of each benchmark, in the file's order, aggregates left out."""
    with open(path) as f:
        data = json.load(f)
    runs = {}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            sys.exit(f"goal_table: {b['name']}: {b.get('error_message')}")
        if b.get("run_type") == "aggregate":
            continue
        name = b.get("run_name", b["name"])
        name = name.split("/iterations:")[0].split("/repeats:")[0]
        b["ms"] = b["real_time"] * UNIT[b["time_unit"]]
        runs.setdefault(name, []).append(b)
    return runs


class Spread:
    def __init__(self, values):
        self.values = list(values)
        self.median = statistics.median(self.values)
        self.low, self.high = min(self.values), max(self.values)

    def text(self, scale=1.0, digits=2, unit=""):
        f = f"{{:.{digits}f}}"
        m, lo, hi = (f.format(v * scale) for v in (self.median, self.low, self.high))
        return f"{m}{unit} ({lo}\u2013{hi})"


def main():
    maps = load(sys.argv[1])
    with open(sys.argv[2]) as f:
        start = json.load(f)
    rounds = [load(p) for p in sys.argv[3:]]

    def each(name, key="ms"):
        return [r[name][0][key] for r in rounds]

    def ratio(a, b, key_a="ms", key_b="ms"):
        return Spread(x / y for x, y in zip(each(a, key_a), each(b, key_b)))

    rows = []

    def row(what, goal, figure, met):
        rows.append((what, goal, figure, "met" if met else "not met"))

    new300 = Spread(each("BM_MapMoveOntoNewTarget/300"))
    new64k = Spread(each("BM_MapMoveOntoNewTarget/65535"))
    row("pointer move onto a new target, through the map widget, 300 and 65,535 targets",
        "< 0.2 ms", f"{new300.text(digits=3)} / {new64k.text(digits=3)} ms",
        max(new300.median, new64k.median) < 0.2)
    clear = Spread(each("BM_MapMoveOverNoTarget/65535"))
    row("pointer move within the map, over no target, 65,535 targets", "< 0.05 ms",
        f"{clear.text(digits=3)} ms", clear.median < 0.05)
    change = Spread(each("BM_AircraftPictureChange"))
    bare = Spread(each("BM_BarePixmapSwap"))
    alone = Spread(each("BM_BarePixmapSwapAlone"))
    changed = ratio("BM_AircraftPictureChange", "BM_BarePixmapSwap")
    row("pointer move that changes the aircraft picture, through the widget",
        "<= 1.3x a bare pixmap swap of the same size at the same place in a window of the "
        "main window's size, in the same benchmark binary",
        f"{changed.text()}x ({change.median * 1e3:.0f} us vs {bare.median * 1e3:.0f} us; "
        f"the bare swap alone in a window of its own size {alone.median * 1e3:.0f} us)",
        changed.median <= 1.3)
    def sweeps(pace):
        first = [r[f"BM_OptionRowsFirstMoves/pace_ms:{pace}"][0] for r in rounds]
        later = [r[f"BM_OptionRowsLaterMoves/pace_ms:{pace}"][0] for r in rounds]
        per_move = Spread(
            (f["ms"] / f["moves"]) / (l["ms"] / l["moves"]) for f, l in zip(first, later))
        first_ms = statistics.median(f["ms"] / f["moves"] for f in first)
        later_ms = statistics.median(l["ms"] / l["moves"] for l in later)
        return per_move, first_ms, later_ms

    per_move, first_ms, later_ms = sweeps(8)
    tight, tight_first, tight_later = sweeps(0)
    row("first move onto each option row, at a pointer's pace (8 ms between moves)",
        "same cost as later moves (<= 1.3x)",
        f"{per_move.text()}x ({first_ms:.2f} ms vs {later_ms:.2f} ms; back to back "
        f"{tight.text()}x, {tight_first:.2f} ms vs {tight_later:.2f} ms)",
        per_move.median <= 1.3)
    held = Spread(each("BM_DecodedPicturesHeld", "held_MiB"))
    grown = Spread(each("BM_DecodedPicturesHeld", "rss_growth_MiB"))
    pictures = rounds[0]["BM_DecodedPicturesHeld"][0]
    row("decoded pictures held", "<= 12 MiB",
        f"{held.text(digits=1)} MiB (the cache's own count after every zone shown once; "
        f"{pictures['pictures']:.0f} pictures; resident set grown {grown.median:.1f} MiB)",
        held.median <= 12)
    for way, w in start["ways"].items():
        demo, minimal, crowded = (w[k]["median"] * 1e3 for k in ("demo", "minimal", "crowded"))
        r = w["ratios"]["demo_to_minimal"]
        row(f"start-up to the window shown, demo folder ({way})",
            "<= 1.5x the minimal Qt window program shown full screen, side by side",
            f"{r['median']:.2f}x ({r['min']:.2f}\u2013{r['max']:.2f}; "
            f"{demo:.0f} ms vs {minimal:.0f} ms)", r["median"] <= 1.5)
        r = w["ratios"]["crowded_to_demo"]
        row(f"start-up at 65,535 targets ({way})", "<= 1.3x the demo folder's start-up",
            f"{r['median']:.2f}x ({r['min']:.2f}\u2013{r['max']:.2f}; "
            f"{crowded:.0f} ms vs {demo:.0f} ms)", r["median"] <= 1.3)
    main_way = start["ways"]["offscreen"]
    crowded = main_way["crowded"]
    peak, cli = crowded["peak_MiB"], start["cli_targets_crowded"]["peak_MiB"]
    row("peak memory at 65,535 targets: sortie / sortie-cli targets", "<= 60 MiB / <= 20 MiB",
        f"{peak:.0f} MiB (highest {crowded['peak_max_MiB']:.0f}) / {cli:.0f} MiB",
        peak <= 60 and cli <= 20)
    markers = Spread(b["ms"] for b in maps["BM_DrawMarkers/65535"])
    row("markers for 65,535 targets", "<= 10 ms", f"{markers.text(digits=1)} ms",
        markers.median <= 10)

    print("| goal | target | measured: median (min\u2013max) | |")
    print("|---|---|---|---|")
    for r in rows:
        print("| " + " | ".join(r) + " |")
    met = sum(r[3] == "met" for r in rows)
    m = main_way["minimal"]
    print(f"\n{met} of {len(rows)} goals met, each by the median of {len(rounds)} rounds. "
          f"Start-up: {main_way['demo']['runs']} runs of each program a way; offscreen, the "
          f"minimal window {m['median'] * 1e3:.0f} ms, peak {m['peak_MiB']:.0f} MiB; demo "
          f"folder peak {main_way['demo']['peak_MiB']:.0f} MiB.")


if __name__ == "__main__":
    main()
