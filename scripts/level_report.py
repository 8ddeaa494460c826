#!/usr/bin/env python3
"""Measures every level as the level tests do and prints the figures of each level and of the set.

    scripts/level_report.py [--probe PATH] [--jobs N] [--tsv OUT] [--table docs/levels.md] [LEVEL ...]
    scripts/level_report.py --from build/level-report.tsv --table docs/levels.md
    scripts/level_report.py --from build/level-report.tsv --lists tests/levels/level_checks_test.cpp

Runs `level_probe --report` (a release build is fast: the whole set takes a few minutes) over the
levels in N processes at once, writes the rows of all levels to OUT (default
build/level-report.tsv), prints the set's figures and, with --table, rewrites the table between
the "level figures" markers of that file from the rows. --from reads the rows of an earlier run
instead of measuring. --lists rewrites the lists of levels that pass each check in the level
checks test from the rows (rows of all 130 levels: a list only holds what was measured) and
prints every level that leaves a list, since a list should only grow.
"""
import argparse
import csv
import json
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BEGIN = "<!-- level figures: begin (scripts/level_report.py --table docs/levels.md) -->"
END = "<!-- level figures: end -->"

# Main solutions may be shorter than 15 s or longer than 60 s here: the first lessons, the
# cinematic levels and the last room.
LENGTH_EXEMPT = {"W1L1", "W1L2", "W1L3", "W2L1", "W4L1", "W6L1", "W7L1", "W8L1", "W9L1", "W9L10"}
COPY_LIMIT = 0.60
ABILITY_WORLDS = {"steam": (2, 6, 12), "switch": (4, 7, 8), "bomb": (6, 8, 6)}


def level_names(probe_root):
    names = []
    for folder, _, files in os.walk(os.path.join(probe_root, "assets", "levels")):
        names += [f[: -len(".level")] for f in files if f.endswith(".level")]
    return sorted(names, key=order)


def order(name):
    """The main track first, then the companion pack, then the reset pack, each by number."""
    track = 0 if name.startswith("W") else 1 if name.startswith("LP1") else 2
    return (track, [int(n) for n in re.findall(r"\d+", name)])


def world(name):
    m = re.fullmatch(r"W(\d+)L\d+", name)
    return int(m.group(1)) if m else None


def run_chunk(probe, chunk):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "rows.tsv")
        done = subprocess.run([probe, "--report", "--tsv", out] + chunk, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True)
        with open(out, newline="") as f:
            rows = list(csv.DictReader(f, delimiter="\t"))
        return done.stdout, rows


def figures(rows, classes):
    """The set's figures, as lines of text."""
    lines = []
    main = [r for r in rows if world(r["level"])]
    for ability, (lo, hi, need) in ABILITY_WORLDS.items():
        needed = [r["level"] for r in main if lo <= world(r["level"]) <= hi and r[ability] == "needed"]
        lines.append(f"{ability} needed in worlds {lo}-{hi}: {len(needed)} (at least {need}): "
                     f"{' '.join(needed) or '-'}")
    met = set()
    for r in rows:
        met |= set(c for c in r["classes"].split(",") if c != "-")
    unmet = [c for c in classes if c not in met]
    lines.append(f"classes met by no level: {len(unmet)} of {len(classes)}: {' '.join(unmet) or '-'}")
    single = [r["level"] for r in main if r["single_run"] == "1"]
    lines.append(f"main levels that are a single run within 5 units of height: {len(single)} of {len(main)} "
                 f"(at most {len(main) // 4}): {' '.join(single) or '-'}")
    long_short = [f"{r['level']} ({float(r['seconds']):.1f} s)" for r in main
                  if r["level"] not in LENGTH_EXEMPT and not 15 <= float(r["seconds"]) <= 60]
    lines.append(f"main solutions outside 15-60 s: {len(long_short)}: {' '.join(long_short) or '-'}")
    unfit = [r["level"] for r in rows if int(r["countdown"]) >= 0 and (r["solved"] != "1" or int(r["countdown_left"]) <= 0)]
    lines.append(f"pack solutions that don't fit their countdown: {len(unfit)}: {' '.join(unfit) or '-'}")
    copies = sorted({tuple(sorted((r["level"], r["overlap_with"]))) + (float(r["overlap"]),)
                     for r in rows if float(r["overlap"]) > COPY_LIMIT}, key=lambda c: (-c[2], c[0], c[1]))
    lines.append(f"map pairs sharing more than 60%: {len(copies)}: "
                 + (" ".join(f"{a}/{b} {share:.0%}" for a, b, share in copies) or "-"))
    lazy = [r["level"] for r in rows if r["lazy"] != "-" and r["level"] != "W1L1"]
    lines.append(f"levels a lazy script finishes (W1L1 aside): {len(lazy)}: {' '.join(lazy) or '-'}")
    unforgiving = [f"{r['level']} ({r['jitter']})" for r in rows if int(r["jitter"]) < 18]
    lines.append(f"solutions finishing fewer than 18 of 20 jittered replays: {len(unforgiving)}: "
                 f"{' '.join(unforgiving) or '-'}")
    return lines


def table(rows):
    out = ["| level | s | lazy scripts that finish | jitter /20 | overlap | steam · switch · bomb | "
           "y range | back | run | classes |", "|---|---|---|---|---|---|---|---|---|---|"]
    for r in rows:
        overlap = f"{float(r['overlap']):.0%} {r['overlap_with']}"
        abilities = " · ".join(r[a] for a in ("steam", "switch", "bomb"))
        yr = f"{float(r['min_y']):.1f} … {float(r['max_y']):.1f}"
        seconds = f"{float(r['seconds']):.1f}" + ("" if r["solved"] == "1" else " (unsolved)")
        if int(r["countdown"]) >= 0:
            seconds += f" of {r['countdown']}"
        lazy = r["lazy"].replace(",", ", ")
        classes = r["classes"].replace(",", ", ")
        out.append(f"| {r['level']} | {seconds} | {lazy} | {r['jitter']} | {overlap} | {abilities} | {yr} | "
                   f"{float(r['backtrack']):.1f} | {'single' if r['single_run'] == '1' else '-'} | {classes} |")
    return out


LISTS_BEGIN = "// ---- lists begin"
LISTS_END = "// ---- lists end"


def cpp_names(names, indent=4, width=110):
    """The names as C++ string literals, wrapped, one trailing comma."""
    lines, line = [], ""
    for n in sorted(names, key=order):
        item = f'"{n}",'
        if line and len(" " * indent + line + " " + item) > width:
            lines.append(" " * indent + line)
            line = item
        else:
            line = f"{line} {item}" if line else item
    if line:
        lines.append(" " * indent + line)
    return lines


def map_overlap(a, b):
    """The share of the cells drawn in either map (aligned at their top-left corners) that hold
    the same character in both; as app/level_checks.cpp measures it."""
    def at(m, r, c):
        ch = m[r][c] if r < len(m) and c < len(m[r]) else "."
        return "." if ch == " " else ch
    drawn = same = 0
    for r in range(max(len(a), len(b))):
        width = max(len(a[r]) if r < len(a) else 0, len(b[r]) if r < len(b) else 0)
        for c in range(width):
            x, y = at(a, r, c), at(b, r, c)
            if x == "." and y == ".":
                continue
            drawn += 1
            same += x == y
    return same / drawn if drawn else 0.0


def copied_pairs():
    """Every pair of level maps (by name order) sharing more than the copy limit of their cells."""
    maps = {}
    for folder, _, files in os.walk(os.path.join(ROOT, "assets", "levels")):
        for f in files:
            if f.endswith(".level"):
                with open(os.path.join(folder, f), "rb") as fh:
                    rows = json.load(fh).get("map", [])
                maps[f[: -len(".level")]] = [r.encode() if isinstance(r, str) else b"" for r in rows]
    names = sorted(maps)
    return [(a, b) for i, a in enumerate(names) for b in names[i + 1:]
            if map_overlap([r.decode("latin-1") for r in maps[a]], [r.decode("latin-1") for r in maps[b]]) > COPY_LIMIT]


def check_lists(rows, classes):
    """What each list of the level checks test holds for these rows: name -> body lines."""
    main = [r for r in rows if world(r["level"])]
    lists = {}
    lists["kNotLazy"] = cpp_names(r["level"] for r in rows if r["lazy"] == "-" and r["level"] != "W1L1")
    lists["kForgiving"] = [f'    {{"{r["level"]}", {{{", ".join(sorted(r["jitter_failed"].split(","), key=int)) if r["jitter_failed"] != "-" else ""}}}}},'
                           for r in rows if int(r["jitter"]) >= 18]
    for ability in ABILITY_WORLDS:
        lists["kNeeds" + ability.capitalize()] = cpp_names(r["level"] for r in rows if r[ability] == "needed")
    lists["kNotSingleRun"] = cpp_names(r["level"] for r in main if r["single_run"] == "0" and r["solved"] == "1")

    def fits(r):
        if r["solved"] != "1":
            return False
        if int(r["countdown"]) >= 0:
            return int(r["countdown_left"]) > 0
        return r["level"] in LENGTH_EXEMPT or 15 <= float(r["seconds"]) <= 60 or not world(r["level"])
    lists["kLengthFits"] = cpp_names(r["level"] for r in rows if fits(r))
    pairs = copied_pairs()
    lists["kKnownCopies"] = [f'    {{"{a}", "{b}"}},' for a, b in pairs]
    met = set()
    for r in rows:
        met |= set(c for c in r["classes"].split(",") if c != "-")
    lists["kNotMetYet"] = cpp_names(c for c in sorted(classes) if c not in met)
    return lists


def rewrite_lists(path, rows, classes):
    with open(path) as f:
        text = f.read()
    if LISTS_BEGIN not in text or LISTS_END not in text:
        sys.exit(f"level_report: {path} has no lists markers")
    head, rest = text.split(LISTS_BEGIN, 1)
    block, tail = rest.split(LISTS_END, 1)
    for name, body in check_lists(rows, classes).items():
        m = re.search(r"(const std::[^\n]*? " + name + r" = \{\n)(.*?)(^\};)", block, re.S | re.M)
        if not m:
            sys.exit(f"level_report: {path} has no list {name}")
        old = set(re.findall(r'"([^"]+)"', m.group(2)))
        new = set(re.findall(r'"([^"]+)"', "\n".join(body)))
        grows = name not in ("kKnownCopies", "kNotMetYet")
        for n in sorted(old - new if grows else new - old):
            print(f"  {name}: {n} {'leaves the list' if grows else 'joins the list'}")
        block = block[:m.start(2)] + "".join(l + "\n" for l in body) + block[m.end(2):]
    with open(path, "w") as f:
        f.write(head + LISTS_BEGIN + block + LISTS_END + tail)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--probe", default=os.path.join(ROOT, "build", "release", "app", "level_probe"))
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--tsv", default=os.path.join(ROOT, "build", "level-report.tsv"))
    ap.add_argument("--table", help="a Markdown file whose level figures table is rewritten")
    ap.add_argument("--lists", help="the level checks test whose lists are rewritten from the rows")
    ap.add_argument("--quiet", action="store_true", help="print the set's figures only")
    ap.add_argument("--from", dest="source", help="rows of an earlier run (TSV) instead of measuring")
    ap.add_argument("levels", nargs="*")
    args = ap.parse_args()
    if args.source:
        with open(args.source, newline="") as f:
            rows = sorted(csv.DictReader(f, delimiter="\t"), key=lambda r: order(r["level"]))
        classes = subprocess.run([args.probe, "--classes"], stdout=subprocess.PIPE, text=True,
                                 check=True).stdout.split()
        finish(args, rows, classes)
        return 0
    if not os.access(args.probe, os.X_OK):
        sys.exit(f"level_report: no level_probe at {args.probe} (build it: cmake --build build/release --target level_probe)")
    names = args.levels or level_names(ROOT)
    chunks = [names[i::args.jobs * 4] for i in range(args.jobs * 4) if names[i::args.jobs * 4]]
    rows = []
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for text, chunk_rows in pool.map(lambda c: run_chunk(args.probe, c), chunks):
            if not args.quiet:
                sys.stdout.write(text)
            rows += chunk_rows
    rows.sort(key=lambda r: order(r["level"]))
    os.makedirs(os.path.dirname(os.path.abspath(args.tsv)), exist_ok=True)
    with open(args.tsv, "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=list(rows[0].keys()), delimiter="\t", lineterminator="\n")
        w.writeheader()
        w.writerows(rows)
    classes = subprocess.run([args.probe, "--classes"], stdout=subprocess.PIPE, text=True, check=True).stdout.split()
    finish(args, rows, classes)
    return 0


def finish(args, rows, classes):
    """Prints the set's figures and rewrites the table."""
    print(f"\nthe set ({len(rows)} levels, rows in {args.source or args.tsv}):")
    for line in figures(rows, classes):
        print("  " + line)
    if args.lists:
        rewrite_lists(args.lists, rows, classes)
    if args.table:
        with open(args.table) as f:
            text = f.read()
        if BEGIN not in text or END not in text:
            sys.exit(f"level_report: {args.table} has no level figures markers")
        head, rest = text.split(BEGIN, 1)
        _, tail = rest.split(END, 1)
        body = "\n".join(["", *table(rows), "", "The set:", "", *("- " + l for l in figures(rows, classes)), ""])
        with open(args.table, "w") as f:
            f.write(head + BEGIN + "\n" + body + "\n" + END + tail)


if __name__ == "__main__":
    sys.exit(main())
