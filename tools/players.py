#!/usr/bin/env python3
"""Players with human limits, who play the game through its agent interface.

A person does not react within a frame: each decision reaches the finger 150-250 ms later (drawn
per decision), lands a few frames off, and a person who has watched the body spin a few times taps
a little ahead of the moment they want, as one claps along to a beat. The policy is the one people
describe when asked how they play:
  - tap when the launcher's recoil points forward and up;
  - falling short of the next top (or towards water), tap for height when the recoil points up;
  - after a while without a tap, tap anyway (impatience).
A practised player also holds back while a saw or a log swings just ahead (or, already flying into
it, taps to be pushed away from it), and anticipates the spin fully; a casual one compensates only part of the delay and waits less.

  tools/players.py --level 1 --player casual --seed 3 [--binary build/release/bin/blastback]

plays one run and prints its summary. tools/playtest.py plays many.
"""
import argparse
import json
import math
import os
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
FPS = 60.0

# Every number a player's behaviour depends on, by player.
PROFILES = {
    "casual": dict(reaction=(0.18, 0.25), noise=2.5, anticipation=0.4, window=(15.0, 75.0),
                   patience=1.3, min_gap=0.35, careful=False),
    "regular": dict(reaction=(0.16, 0.23), noise=2.0, anticipation=0.7, window=(20.0, 70.0),
                    patience=1.8, min_gap=0.30, careful=True),
    "practised": dict(reaction=(0.15, 0.20), noise=1.5, anticipation=1.0, window=(25.0, 65.0),
                      patience=2.2, min_gap=0.25, careful=True),
}


def default_binary():
    for preset in ("release", "dev"):
        path = os.path.join(ROOT, "build", preset, "bin", "blastback")
        if os.path.exists(path):
            return path
    return os.path.join(ROOT, "build", "bin", "blastback")


def recoil_angle(p):
    """Direction of the next shot's push, in degrees from forward (+x), counter-clockwise."""
    rx, ry = p["recoil"]
    return math.degrees(math.atan2(ry, rx))


def wrap(deg):
    return (deg + 180.0) % 360.0 - 180.0


class HumanPlayer:
    """Decides on each observation whether a tap is on its way; taps arrive after a human delay."""

    def __init__(self, profile, seed):
        self.p = PROFILES[profile]
        self.rng = random.Random(seed)
        self.pending = None  # frame at which the finger comes down
        self.last_tap = -10 ** 9
        self.last_seen = {}  # hazard x positions of the previous frame, to tell which way they swing

    def delay_frames(self):
        lo, hi = self.p["reaction"]
        return self.rng.uniform(lo, hi) * FPS

    def noisy(self, frame):
        return int(round(frame + self.rng.gauss(0.0, self.p["noise"])))

    def schedule(self, now, target):
        # The finger cannot come down before the decision has reached it, nor twice in a frame.
        self.pending = max(now + 1, self.noisy(target))

    def falling_short(self, p, ground):
        """True when the body's flight ends before the next top, or below it."""
        if p["vy"] > -0.5 or p["touching"] and abs(p["vy"]) < 0.5:
            return False
        x, y, vx, vy = p["x"], p["y"], p["vx"], p["vy"]
        # Where the flight comes down to the height of the top under or ahead of the body.
        for x0, x1, top in ground:
            if x1 < x:
                continue
            if y < top - 0.2 and x < x0:
                return True  # already below a top that is still ahead: a wall to climb
            g = 9.81
            disc = vy * vy + 2 * g * (y - top)
            if disc < 0:
                return True
            t = (vy + math.sqrt(disc)) / g
            land = x + vx * t
            if land < x0:
                return True
            return False
        return True  # nothing ahead to land on

    def danger_ahead(self, p, hazards):
        """A saw or log just ahead that swings towards the body: its position, or None."""
        near = None
        seen = {}
        for hx, hy, kind in hazards:
            if kind not in ("saw", "log"):
                continue
            key = (kind, round(hx / 3.0))
            seen[key] = hx
            dx = hx - p["x"]
            if 0.0 < dx < 5.0 and abs(hy - p["y"]) < 3.5:
                before = self.last_seen.get(key)
                if before is None or hx - before < 0.0 or dx < 2.0:
                    near = (hx, hy)
        self.last_seen = seen
        return near

    @staticmethod
    def flying_into(p, hazard, seconds=0.6, reach=1.8):
        """True when the body's flight, left alone, passes within `reach` of the hazard."""
        hx, hy = hazard
        steps = int(seconds / 0.05)
        for i in range(steps + 1):
            t = 0.05 * i
            x = p["x"] + p["vx"] * t
            y = p["y"] + p["vy"] * t - 0.5 * 9.81 * t * t
            if math.hypot(hx - x, hy - y) < reach:
                return True
        return False

    def dodge(self, frame, p, hazard, delay):
        """Already flying into a swinging hazard: tap once the recoil will push away from it."""
        spin = math.degrees(p["spin"]) / FPS
        angle = math.radians(recoil_angle(p) + self.p["anticipation"] * spin * delay)
        hx, hy = hazard
        dx, dy = hx - p["x"], hy - p["y"]
        away = -(math.cos(angle) * dx + math.sin(angle) * dy) / max(1e-6, math.hypot(dx, dy))
        if away > 0.5:
            self.schedule(frame, frame + delay)

    def decide(self, obs):
        """'tap' or '' for this frame."""
        frame = obs["frame"]
        p = obs.get("player")
        if self.pending is not None and frame >= self.pending:
            self.pending = None
            self.last_tap = frame
            return "tap"
        if p is None or obs["result"] != "none" or self.pending is not None:
            return ""
        since = (frame - self.last_tap) / FPS
        if since < self.p["min_gap"]:
            return ""
        delay = self.delay_frames()
        if self.p["careful"]:
            hazard = self.danger_ahead(p, obs.get("hazards", []))
            # Nobody waits for ever: a body lying against a log that swings no more gets a tap.
            if hazard is not None and since <= 2.0 * self.p["patience"]:
                # Wait for the swing to pass, unless the body is already on its way into it.
                if not p["touching"] and self.flying_into(p, hazard):
                    self.dodge(frame, p, hazard, delay)
                return ""
        angle = recoil_angle(p)
        lo, hi = self.p["window"]
        mid = 0.5 * (lo + hi)
        spin = math.degrees(p["spin"]) / FPS  # degrees per frame, counter-clockwise
        k = self.p["anticipation"]
        if abs(spin) > 0.5:
            # Frames until the recoil next points at the middle of the window, at this spin.
            to_mid = (((mid - angle) if spin > 0 else (angle - mid)) % 360.0) / abs(spin)
        else:
            to_mid = 0.0 if lo <= angle <= hi else float("inf")
        # One who sees the rhythm decides ahead by the part of the delay they foresee; the rest of
        # the delay makes the tap late.
        if lo <= angle <= hi or to_mid <= k * delay:
            ahead = to_mid if to_mid <= k * delay else 0.0
            self.schedule(frame, frame + (1.0 - k) * delay + k * min(ahead, delay) + (0.0 if ahead else k * delay))
            return ""
        if self.falling_short(p, obs.get("ground", [])) and math.sin(math.radians(angle)) > 0.3:
            self.schedule(frame, frame + delay)
            return ""
        if since > self.p["patience"]:
            self.schedule(frame, frame + delay)
        return ""


class RhythmPlayer:
    """Taps every `period` frames from frame 30 + `offset` on, whatever happens."""

    def __init__(self, period, offset=0):
        self.period = period
        self.first = 30 + offset

    def decide(self, obs):
        f = obs["frame"]
        return "tap" if f >= self.first and (f - self.first) % self.period == 0 else ""


class RandomPlayer:
    """Taps after gaps of 0.4 to 1.2 s drawn from its seed."""

    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.next = 30

    def decide(self, obs):
        if obs["frame"] >= self.next:
            self.next = obs["frame"] + self.rng.randint(25, 72)
            return "tap"
        return ""


def make_player(name, seed):
    if name in PROFILES:
        return HumanPlayer(name, seed)
    if name.startswith("rhythm"):
        # A rhythm's seed is the frame by which its first tap comes later, its phase.
        return RhythmPlayer(int(name[len("rhythm"):]), seed)
    if name == "random":
        return RandomPlayer(seed)
    raise ValueError(f"unknown player {name!r}")


def play(binary, level, player_name, seed, frames=7200, trace=None):
    """Plays one level to its end (or `frames`); returns the game's summary plus the taps made."""
    player = make_player(player_name, seed)
    data = tempfile.mkdtemp(prefix="blastback-play-")
    cmd = [binary, "--headless", "--data-dir", data, "--scene", "Game", "--level", str(level), "--agent",
           "--until", "end", "--frames", str(frames), "--json"]
    proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True, bufsize=1, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    taps = []
    last = None
    summary = None
    # A replay counts its frames from the level's start, the first frame in which game time runs;
    # the taps are kept on that clock, so that they replay as they were played.
    clock, seen_time = 0, None
    try:
        for line in proc.stdout:
            obs = json.loads(line)
            if "scene" in obs:  # the closing summary
                summary = obs
                break
            last = obs
            if seen_time is not None and obs["time"] > seen_time:
                clock += 1
            seen_time = obs["time"]
            command = player.decide(obs)
            if command and clock > 0:
                taps.append(clock)
            if trace:
                trace.write(line)
            proc.stdin.write(command + "\n")
    except BrokenPipeError:
        pass
    finally:
        try:
            proc.stdin.close()
        except BrokenPipeError:
            pass
        rest = proc.stdout.read()
        proc.wait()
        subprocess.run(["rm", "-rf", data])
    if summary is None:
        for l in rest.splitlines():
            if l.startswith("{") and "scene" in l:
                summary = json.loads(l)
    if summary is None:
        raise RuntimeError(f"level {level}, {player_name}, seed {seed}: the run printed no summary")
    summary["taps"] = taps
    if last and last.get("player"):
        summary["last_x"] = last["player"]["x"]
    return summary


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=default_binary())
    ap.add_argument("--level", type=int, required=True)
    ap.add_argument("--player", default="casual", help="casual, regular, practised, rhythmK, random")
    ap.add_argument("--seed", type=int, default=1, help="for rhythmK: frames its first tap comes after frame 30")
    ap.add_argument("--frames", type=int, default=7200)
    ap.add_argument("--trace", help="write the observation lines to this file")
    ap.add_argument("--replay-out", help="write the taps as a replay file")
    a = ap.parse_args()
    trace = open(a.trace, "w") if a.trace else None
    s = play(a.binary, a.level, a.player, a.seed, a.frames, trace)
    if a.replay_out:
        with open(a.replay_out, "w") as f:
            json.dump({"taps": [{"frame": t} for t in s["taps"]]}, f)
    print(json.dumps({k: s[k] for k in ("level", "result", "progress", "frames", "shots") if k in s}))
    return 0


if __name__ == "__main__":
    sys.exit(main())
