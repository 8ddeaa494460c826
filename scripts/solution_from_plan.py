#!/usr/bin/env python3
"""Writes a level's solution from a plan so that it holds from every point of the step cycle.

    scripts/solution_from_plan.py NAME PLAN OUT [--first-run] [--probe PATH]

A plan (see level_probe --help) waits on where the cat is, but the solution it writes replays the
frames of one run, and a level reached through a door starts at any of six points of the cycle
of physics steps against frames. This plays the plan from each of the six points, writes OUT with
every change at the middle of the six runs' frames for it, then replays OUT from the six points
(and, with --first-run, also in the look a player's first start writes) and prints how each run
ended. The exit status is 0 only when every replay reaches the exit without a death.

The probe is the release build's app/level_probe unless --probe names another.
"""
import json
import re
import pathlib
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = pathlib.Path(__file__).resolve().parent.parent
PHASES = range(6)


def outcome(text):
    """How a probe run ended: 'exit F', 'died', 'no exit' or 'stuck', with ', hurt to 0' if so."""
    end = "no exit"
    for line in text.splitlines():
        if line.startswith("exit at frame"):
            end = "exit " + line.split()[3]
            break
        if line.startswith("died at frame"):
            end = "died"
            break
        if line.startswith("plan stuck"):
            end = "stuck: " + line
            break
    if any(float(m.group(1)) <= 0 for m in re.finditer(r"^frame \d+: health (-?[0-9.]+)", text, re.M)):
        end += ", hurt to 0"
    return end


def run(probe, args):
    return subprocess.run([probe, *args], cwd=ROOT, capture_output=True, text=True).stdout


def main(argv):
    args = list(argv)
    first_run = "--first-run" in args
    if first_run:
        args.remove("--first-run")
    probe = str(ROOT / "build/release/app/level_probe")
    if "--probe" in args:
        i = args.index("--probe")
        probe = args[i + 1]
        del args[i:i + 2]
    if len(args) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    name, plan, out = args
    extra = ["--first-run"] if first_run else []

    with tempfile.TemporaryDirectory() as tmp:
        def plan_run(k):
            path = pathlib.Path(tmp) / f"phase{k}.solution"
            text = run(probe, [name, "--plan", plan, "--write", str(path), *extra, "--phase", str(k), "10800", "100000"])
            lines = [json.loads(l) for l in path.read_text().splitlines() if l.strip()] if path.exists() else []
            return outcome(text), lines

        with ThreadPoolExecutor(6) as pool:
            runs = list(pool.map(plan_run, PHASES))
    for k, (end, _) in zip(PHASES, runs):
        print(f"plan from point {k}: {end}")
    counts = {len(lines) for _, lines in runs}
    if len(counts) != 1:
        # Two steps fell in one frame in some runs: the changes no longer line up one to one.
        print(f"the six runs made {sorted(counts)} changes; give the steps that coincide a frame apart", file=sys.stderr)
        return 1

    changes = []
    last = 0
    for i in range(counts.pop()):
        frames = sorted(lines[i]["frame"] for _, lines in runs)
        change = dict(runs[0][1][i])
        change["frame"] = max(last + 1, (frames[0] + frames[-1] + 1) // 2)
        last = change["frame"]
        changes.append(change)
    pathlib.Path(out).write_text("".join(json.dumps(c) + "\n" for c in changes))

    looks = [[]] + ([["--first-run"]] if first_run else [])
    jobs = [(look, k) for look in looks for k in PHASES]
    with ThreadPoolExecutor(6) as pool:
        ends = list(pool.map(lambda j: outcome(run(probe, [name, out, *j[0], "--phase", str(j[1]), "10800", "100000"])), jobs))
    good = True
    for (look, k), end in zip(jobs, ends):
        print(f"{out} from point {k}{' (first-run look)' if look else ''}: {end}")
        good = good and end.startswith("exit") and "hurt" not in end
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
