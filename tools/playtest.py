#!/usr/bin/env python3
"""Plays every level with each player over many seeds and writes what happened to out/.

Each run is its own game process driven through the agent interface (tools/players.py), several
at once. Writes out/playtest.md (wins per level and player, and how the other runs ended),
out/playtest.json (every run) and out/difficulty.png (win rate per level and player).

  tools/playtest.py [--binary build/release/bin/blastback] [--seeds 10] [--jobs 6]
                    [--levels 1-15] [--players casual,regular,practised]
                    [--rhythms 24,30,60,90 --phases 1 --randoms 2]
  tools/playtest.py --from-json out/a.json out/b.json   (tables and curve of runs played before;
                    a later file's runs of a level and player replace an earlier file's)
"""
import argparse
import concurrent.futures
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import players  # noqa: E402


def levels_arg(text):
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out.extend(range(int(a), int(b) + 1))
        elif part:
            out.append(int(part))
    return out


def one(binary, level, player, seed, frames):
    try:
        s = players.play(binary, level, player, seed, frames)
        return dict(level=level, player=player, seed=seed, result=s["result"], progress=s.get("progress", 0.0),
                    frames=s.get("frames", 0), shots=s.get("shots", 0))
    except Exception as e:  # a failed run is reported, not hidden
        return dict(level=level, player=player, seed=seed, result="error", error=str(e), progress=0.0, frames=0, shots=0)


def table(runs, levels, names, count):
    head = "| player | " + " | ".join(str(l) for l in levels) + " |"
    rule = "|---|" + "---|" * len(levels)
    rows = [head, rule]
    for name in names:
        cells = []
        for l in levels:
            rs = [r for r in runs if r["level"] == l and r["player"] == name]
            cells.append(str(sum(r["result"] == "won" for r in rs)) if rs else "–")
        rows.append(f"| {name} (of {count(name)}) | " + " | ".join(cells) + " |")
    return "\n".join(rows)


def outcomes(runs, names):
    lines = ["| player | won | lost | no result in the time | errors |", "|---|---|---|---|---|"]
    for name in names:
        rs = [r for r in runs if r["player"] == name]
        c = {k: sum(r["result"] == k for r in rs) for k in ("won", "lost", "none", "error")}
        lines.append(f"| {name} | {c['won']} | {c['lost']} | {c['none']} | {c['error']} |")
    return "\n".join(lines)


def plot(runs, levels, names, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    fig, ax = plt.subplots(figsize=(8, 4.5), dpi=100)
    for name in names:
        rates = []
        for l in levels:
            rs = [r for r in runs if r["level"] == l and r["player"] == name]
            rates.append(100.0 * sum(r["result"] == "won" for r in rs) / len(rs) if rs else float("nan"))
        ax.plot(levels, rates, marker="o", label=name)
    ax.set_xlabel("level")
    ax.set_ylabel("wins (%)")
    ax.set_ylim(-5, 105)
    ax.set_xticks(levels)
    ax.grid(alpha=0.3)
    ax.set_title("Blastback: win rate per level and player")
    ax.legend()
    fig.tight_layout()
    fig.savefig(path)


def report_saved(a):
    merged = {}
    for path in a.from_json:
        with open(path) as f:
            runs = json.load(f)
        for key in {(r["level"], r["player"]) for r in runs}:
            merged[key] = [r for r in runs if (r["level"], r["player"]) == key]
    runs = sorted((r for rs in merged.values() for r in rs), key=lambda r: (r["level"], r["player"], r["seed"]))
    levels = sorted({r["level"] for r in runs})
    order = ["casual", "regular", "practised"]
    present = {r["player"] for r in runs}
    humans = [n for n in order if n in present]
    names = humans + sorted(present - set(order))
    return write_report(a, runs, levels, humans, names)


def write_report(a, runs, levels, humans, names):
    os.makedirs(a.out, exist_ok=True)
    with open(os.path.join(a.out, "playtest.json"), "w") as f:
        json.dump(runs, f, indent=0)

    def count(name):
        seeds = {(r["level"], r["seed"]) for r in runs if r["player"] == name}
        return max(1, round(len(seeds) / max(1, len({r["level"] for r in runs if r["player"] == name}))))

    text = ("Wins per level and player\n\n" + table(runs, levels, names, count) +
            "\n\nHow the runs ended\n\n" + outcomes(runs, names) + "\n")
    stuck = [r for r in runs if r["result"] == "none"]
    if stuck:
        text += "\nRuns with no result: " + ", ".join(f"level {r['level']} {r['player']} seed {r['seed']}" for r in stuck) + "\n"
    errors = [r for r in runs if r["result"] == "error"]
    if errors:
        text += "\nFailed runs: " + "; ".join(f"level {r['level']} {r['player']}: {r['error']}" for r in errors) + "\n"
    with open(os.path.join(a.out, "playtest.md"), "w") as f:
        f.write(text)
    print(text)
    if not a.no_plot:
        plot(runs, levels, humans, os.path.join(a.out, "difficulty.png"))
    return 1 if errors else 0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=players.default_binary())
    ap.add_argument("--seeds", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--levels", type=levels_arg, default=list(range(1, 16)))
    ap.add_argument("--players", default="casual,regular,practised")
    ap.add_argument("--rhythms", default="24,30,60,90", help="fixed tap periods in frames, one run each")
    ap.add_argument("--phases", type=int, default=1, help="runs of each rhythm per level, its first tap moved by a part of its period")
    ap.add_argument("--randoms", type=int, default=2, help="runs of random taps per level")
    ap.add_argument("--frames", type=int, default=7200, help="frame limit of a run (120 s)")
    ap.add_argument("--out", default=os.path.join(os.path.dirname(here), "out"))
    ap.add_argument("--no-plot", action="store_true")
    ap.add_argument("--from-json", nargs="+", help="play nothing: write the tables and curve of these runs")
    a = ap.parse_args()
    if a.from_json:
        return report_saved(a)
    humans = [n for n in a.players.split(",") if n]
    machines = [f"rhythm{k}" for k in a.rhythms.split(",") if k]
    jobs = [(l, n, s) for l in a.levels for n in humans for s in range(1, a.seeds + 1)]
    # Each rhythm in a few phases: where a beat's taps fall against the start decides its run.
    jobs += [(l, n, k * int(n[len("rhythm"):]) // a.phases) for l in a.levels for n in machines for k in range(a.phases)]
    jobs += [(l, "random", s) for l in a.levels for s in range(1, a.randoms + 1)]
    runs = []
    with concurrent.futures.ProcessPoolExecutor(max_workers=a.jobs) as pool:
        futures = [pool.submit(one, a.binary, l, n, s, a.frames) for l, n, s in jobs]
        for i, f in enumerate(concurrent.futures.as_completed(futures)):
            runs.append(f.result())
            if (i + 1) % 50 == 0:
                print(f"{i + 1}/{len(jobs)} runs", file=sys.stderr)
    runs.sort(key=lambda r: (r["level"], r["player"], r["seed"]))
    names = humans + machines + (["random"] if a.randoms else [])
    return write_report(a, runs, a.levels, humans, names)


if __name__ == "__main__":
    sys.exit(main())
