#!/usr/bin/env python3
"""Searches tap schedules that win a level and writes assets/Solutions/<level>.json.

Each candidate schedule is played by the game binary headless, from the start of the level, in
its own process (the engine keeps global state, so runs are separate processes, several at once).
A beam search grows schedules one tap at a time: each step tries the next tap after a range of
delays, keeps the schedules that are still alive and got furthest along the course, and stops at
the first schedule that wins.

Before the search, the players with human limits (tools/players.py) play the level closed-loop over
a few seeds, one process per run: a level people can win is usually won by one of them within
seconds, where the search replays every candidate from the level's start. A won run's taps are
checked as a replay before they are kept (and, should the replay not win, the same taps moved by
up to 12 frames either way).

  tools/solver.py --binary build/release/bin/blastback --level 1 [--beam 5] [--jobs 8]
                  [--players practised,regular,casual --seeds 24]
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import players  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
# Frames by which a won run's taps are moved when checked as a replay, nearest first.
SHIFTS = [0] + [d for k in range(1, 13) for d in (-k, k)]


def play(binary, level, taps, frames, workdir):
    """Plays a schedule; returns the run's summary (result, progress, frames, ...)."""
    fd, replay = tempfile.mkstemp(suffix=".json", dir=workdir)
    with os.fdopen(fd, "w") as f:
        json.dump({"taps": [{"frame": t} for t in taps]}, f)
    data = tempfile.mkdtemp(dir=workdir)
    try:
        out = subprocess.run(
            [binary, "--headless", "--data-dir", data, "--scene", "Game", "--level", str(level),
             "--replay", replay, "--until", "end", "--frames", str(frames), "--json"],
            capture_output=True, text=True, timeout=600, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
        lines = [l for l in out.stdout.splitlines() if l.startswith("{")]
        if out.returncode != 0 or not lines:
            raise RuntimeError(f"run failed ({out.returncode}): {out.stderr.strip()[-400:]}")
        return json.loads(lines[-1])
    finally:
        os.remove(replay)
        subprocess.run(["rm", "-rf", data])


def score(summary):
    # Along the course, not up into the sky: height well above the course counts against.
    height = summary.get("player", [0.0, 0.0])[1]
    return summary.get("progress", 0.0) - 0.004 * max(0.0, height - 6.0)


def expand(taps, args):
    """The schedules one tap longer than `taps`."""
    if not taps:
        return [[t] for t in range(args.first, args.first + args.max_gap, args.step)]
    return [taps + [taps[-1] + d] for d in range(args.min_gap, args.max_gap + 1, args.step)]


def pick(results, width):
    """The best `width` schedules, one per distinct progress, best first (ties: the earlier)."""
    results.sort(key=lambda r: (-r[0], r[1]))
    chosen, seen = [], set()
    for sc, c in results:
        key = round(sc, 3)
        if key in seen:
            continue
        seen.add(key)
        chosen.append(c)
        if len(chosen) == width:
            break
    return chosen


def by_players(args):
    """The first won run of the players, best first, as a checked schedule; or (None, None)."""
    names = [n for n in args.players.split(",") if n]
    if not names or args.seeds <= 0:
        return None, None
    workdir = tempfile.mkdtemp(prefix="blastback-solver-")
    runs = [(n, s) for s in range(1, args.seeds + 1) for n in names]
    with concurrent.futures.ProcessPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(players.play, args.binary, args.level, n, s, args.limit): (n, s) for n, s in runs}
        for fut in concurrent.futures.as_completed(futures):
            n, s = futures[fut]
            summary = fut.result()
            if summary["result"] != "won":
                continue
            # Should a replay of the taps not play out as the run did, the same taps a few frames
            # either way are tried too.
            # A replay that has not won a few seconds after the agent's run did will not.
            limit = min(args.limit, summary["frames"] + 300)
            shifted = [[t + shift for t in summary["taps"] if t + shift > 0] for shift in SHIFTS]
            with concurrent.futures.ThreadPoolExecutor(max_workers=3) as checks:
                results = list(checks.map(lambda taps: play(args.binary, args.level, taps, limit, workdir), shifted))
            for shift, taps, check in zip(SHIFTS, shifted, results):
                if check["result"] != "won":
                    continue
                # Kept only when it also wins with the full frame limit, as the stored replay is played.
                check = play(args.binary, args.level, taps, args.limit, workdir)
                if check["result"] == "won":
                    print(f"level {args.level}: won by {n}, seed {s}, taps moved by {shift} frames", file=sys.stderr)
                    for other in futures:
                        other.cancel()
                    return taps, check
    print(f"level {args.level}: no player won in {len(runs)} runs; searching", file=sys.stderr)
    return None, None


def solve(args):
    workdir = tempfile.mkdtemp(prefix="blastback-solver-")
    # One list of live schedules per depth; when every child of a depth's beam loses, the search
    # backs up and tries that depth's next-best schedules instead.
    levels = [[[]]]
    spare = [[]]
    with concurrent.futures.ProcessPoolExecutor(max_workers=args.jobs) as pool:
        while levels and len(levels) <= args.max_taps:
            beam = levels[-1]
            candidates = [c for taps in beam for c in expand(taps, args)]
            futures = {pool.submit(play, args.binary, args.level, c, c[-1] + args.horizon, workdir): tuple(c)
                       for c in candidates}
            results = []
            for fut in concurrent.futures.as_completed(futures):
                c = list(futures[fut])
                s = fut.result()
                if s["result"] == "won":
                    # The whole schedule must win when played to the end, as a replay would be.
                    check = play(args.binary, args.level, c, args.limit, workdir)
                    if check["result"] == "won":
                        return c, check
                if s["result"] != "lost":
                    results.append((score(s), c))
            if results:
                ranked = pick(results, len(results))
                levels.append(ranked[:args.beam])
                spare.append(ranked[args.beam:])
                print(f"level {args.level} tap {len(levels) - 1}: best progress {results[0][0]:.3f} {ranked[0]}",
                      file=sys.stderr)
                continue
            # Dead end: replace this depth's beam by its next-best schedules, or back up further.
            while levels and not spare[-1]:
                levels.pop()
                spare.pop()
            if not levels:
                break
            levels[-1] = spare[-1][:args.beam]
            spare[-1] = spare[-1][args.beam:]
            print(f"level {args.level}: backing up to tap {len(levels) - 1}", file=sys.stderr)
    return None, None


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--binary", default=os.path.join(ROOT, "build", "dev", "bin", "blastback"))
    p.add_argument("--level", type=int, required=True)
    p.add_argument("--beam", type=int, default=5)
    p.add_argument("--jobs", type=int, default=8)
    p.add_argument("--first", type=int, default=30, help="earliest frame of the first tap, counted from the level's start")
    p.add_argument("--min-gap", type=int, default=20)
    p.add_argument("--max-gap", type=int, default=70)
    p.add_argument("--step", type=int, default=10)
    p.add_argument("--horizon", type=int, default=60, help="frames played after a candidate's last tap")
    p.add_argument("--max-taps", type=int, default=60)
    p.add_argument("--limit", type=int, default=6000, help="frame limit of the final check")
    p.add_argument("--players", default="practised,regular,casual",
                   help="players tried before the search (empty: search at once)")
    p.add_argument("--seeds", type=int, default=24, help="seeds per player tried before the search")
    p.add_argument("--out", default=None)
    args = p.parse_args()
    taps, summary = by_players(args)
    if not taps:
        taps, summary = solve(args)
    if not taps:
        print(f"level {args.level}: no winning schedule found", file=sys.stderr)
        return 1
    out = args.out or os.path.join(ROOT, "assets", "Solutions", f"{args.level}.json")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        json.dump({"level": args.level, "end_frame": summary["frames"], "coins": summary["coins"],
                   "taps": [{"frame": t} for t in taps]}, f, indent=1)
        f.write("\n")
    print(f"level {args.level}: won at frame {summary['frames']} with {len(taps)} taps -> {out}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
