#!/usr/bin/env python3
"""Benchmark figures against a recorded baseline (Benchmarks/Baseline.json).

  bench_figures.py compare BASELINE PROGRAM RESULT.json
      Prints each benchmark of the program's --benchmark_out result: its time per iteration and its
      counters, each beside the baseline's figure ("before X, after Y"). Programs the baseline does
      not hold print nothing.
  bench_figures.py record BASELINE --commit C --machine M --load L [--note N] PROGRAM RESULT.json...
      Stores the medians over the results (runs of the same program) as the program's baseline,
      with the smallest and largest value of each figure, and the machine's load during the runs;
      other programs in the file are kept.

A benchmark's name drops the suffixes Google Benchmark adds for its settings ("/iterations:60",
"/manual_time"), so a changed iteration count still finds its baseline. The time is the real time
per iteration in milliseconds ("time_ms", left out where the program gives "wall_ms"); with
repetitions, the median aggregate is used.
"""

import argparse
import datetime
import json
import re
import statistics
import sys

SETTING_SUFFIX = re.compile(r"/(iterations:\d+|manual_time|real_time|min_time:[^/]+|repeats:\d+|threads:\d+)")
TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
# Members of a benchmark row that are not counters.
ROW_MEMBERS = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
    "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit", "aggregate_name",
    "aggregate_unit", "error_occurred", "error_message", "label",
}


def figures_of(result_path):
    """Benchmark name -> {figure: value} from one --benchmark_out JSON file; none when it is missing."""
    try:
        with open(result_path, encoding="utf-8") as file:
            rows = json.load(file).get("benchmarks", [])
    except (FileNotFoundError, json.JSONDecodeError):
        return {}
    medians = {r["run_name"] for r in rows if r.get("run_type") == "aggregate" and r.get("aggregate_name") == "median"}
    collected = {}
    for row in rows:
        if row.get("error_occurred"):
            continue
        run_name = row.get("run_name", row["name"])
        if run_name in medians:
            if row.get("run_type") != "aggregate" or row.get("aggregate_name") != "median":
                continue
        elif row.get("run_type") == "aggregate":
            continue
        figures = {}
        for key, value in row.items():
            if key not in ROW_MEMBERS and isinstance(value, (int, float)):
                figures[key] = float(value)
        # A program that reports its own wall time per iteration needs no second copy of it.
        if "wall_ms" not in figures:
            figures["time_ms"] = row["real_time"] * TO_MS.get(row.get("time_unit", "ns"), 1e-6)
        collected.setdefault(SETTING_SUFFIX.sub("", run_name), []).append(figures)
    # Repetitions without aggregates: the median of each figure.
    return {name: median_figures(runs) for name, runs in collected.items()}


def median_figures(runs):
    keys = sorted({key for run in runs for key in run})
    return {key: statistics.median(run[key] for run in runs if key in run) for key in keys}


def show(value):
    if value is None:
        return "-"
    return f"{value:.4g}" if abs(value) < 1e4 else f"{value:.0f}"


def compare(baseline_path, program, result_path):
    try:
        with open(baseline_path, encoding="utf-8") as file:
            baseline = json.load(file)
    except FileNotFoundError:
        return 0
    before_all = baseline.get("benchmarks", {}).get(program)
    if before_all is None:
        return 0
    after_all = figures_of(result_path)
    print(f"-- {program}: before = {baseline.get('commit', '?')} ({baseline.get('recorded', '?')}), after = this run")
    missing = sorted(set(before_all) - set(after_all))
    for name in sorted(after_all):
        before = before_all.get(name, {}).get("median", {})
        spread = before_all.get(name, {}).get("range", {})
        after = after_all.get(name, {})
        print(f"  {name}")
        # Figures that only describe the case (actors, places) go on one line while they match.
        same = [f for f in sorted(set(before) & set(after)) if not f.endswith("_ms") and before[f] == after[f]]
        if same:
            print("    same as before: " + ", ".join(f"{f} {show(after[f])}" for f in same))
        for figure in sorted((set(before) | set(after)) - set(same)):
            old, new = before.get(figure), after.get(figure)
            line = f"    {figure:<16} before {show(old)}"
            if figure in spread:
                line += f" [{show(spread[figure][0])}..{show(spread[figure][1])}]"
            line += f", after {show(new)}"
            if old and new is not None:
                line += f" ({(new - old) / old * 100.0:+.0f}%)"
            print(line)
    if missing:
        print(f"  not in this run ({len(missing)} of the baseline): " + ", ".join(missing))
    return 0


def record(baseline_path, program, result_paths, commit, machine, load, note):
    try:
        with open(baseline_path, encoding="utf-8") as file:
            baseline = json.load(file)
    except FileNotFoundError:
        baseline = {}
    runs = [figures_of(path) for path in result_paths]
    names = sorted({name for run in runs for name in run})
    entries = {}
    for name in names:
        values = [run[name] for run in runs if name in run]
        keys = sorted({key for value in values for key in value})
        entries[name] = {
            "runs": len(values),
            "median": {k: round(statistics.median(v[k] for v in values if k in v), 4) for k in keys},
            "range": {
                k: [round(min(v[k] for v in values if k in v), 4), round(max(v[k] for v in values if k in v), 4)]
                for k in keys
            },
        }
    baseline.setdefault("about", "Figures of the code before the change, per benchmark program: the median of "
                        "the runs, and the smallest and largest value. time_ms is the real time per "
                        "iteration where a program gives no wall_ms; the *_ms counters are per frame, "
                        "entry or switch as each program says.")
    baseline["commit"] = commit
    if note:
        baseline["note"] = note
    baseline["recorded"] = datetime.date.today().isoformat()
    baseline["machine"] = machine
    baseline.setdefault("load", {})[program] = load
    baseline.setdefault("benchmarks", {})[program] = entries
    text = json.dumps(baseline, indent=2, sort_keys=True)
    # Each [smallest, largest] pair on one line.
    text = re.sub(r"\[\s+(-?[\d.e+-]+),\s+(-?[\d.e+-]+)\s+\]", r"[\1, \2]", text)
    with open(baseline_path, "w", encoding="utf-8") as file:
        file.write(text + "\n")
    return 0


def main(argv):
    parser = argparse.ArgumentParser(description="Benchmark figures against a recorded baseline.")
    commands = parser.add_subparsers(dest="command", required=True)
    shown = commands.add_parser("compare", help="print a result beside the baseline")
    shown.add_argument("baseline")
    shown.add_argument("program")
    shown.add_argument("result")
    stored = commands.add_parser("record", help="store the medians of results as a program's baseline")
    stored.add_argument("baseline")
    stored.add_argument("--commit", required=True)
    stored.add_argument("--machine", required=True)
    stored.add_argument("--load", required=True)
    stored.add_argument("--note", default="", help="what the commit's code was, say")
    stored.add_argument("program")
    stored.add_argument("results", nargs="+")
    args = parser.parse_args(argv[1:])
    if args.command == "compare":
        return compare(args.baseline, args.program, args.result)
    return record(args.baseline, args.program, args.results, args.commit, args.machine, args.load, args.note)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
