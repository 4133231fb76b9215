"""The figures of a bench/run, as JSON, and the check of a run against a baseline.

  figures.py write OUT.json --repeat R --seed S --sizes "N ..."   (lines on stdin)
  figures.py check BASELINE.json RUN.json

The input lines are "figure PLANT NAME VALUE" and "ratio KEY VALUE LIMIT LABEL...".
Every ratio is one where lower is better. check fails (exit 1) when a ratio of
the run is more than 15% above the baseline's, and names each such ratio;
ratios that only one of the two files has are named and left alone.
"""
import argparse
import json
import platform
import sys
import time

GROWTH_ALLOWED = 1.15


def number(text):
    try:
        value = float(text)
    except ValueError:
        return text
    return int(value) if value.is_integer() and "." not in text else value


def write(args):
    figures, ratios = {}, {}
    for line in sys.stdin:
        parts = line.split()
        if not parts:
            continue
        if parts[0] == "figure" and len(parts) == 4:
            figures.setdefault(parts[1], {})[parts[2]] = number(parts[3])
        elif parts[0] == "ratio" and len(parts) >= 5:
            ratios[parts[1]] = {"value": float(parts[2]), "limit": float(parts[3]),
                                "label": " ".join(parts[4:]).strip()}
    for plant in figures.values():
        plant.pop("out", None)  # where the report was written: no figure
    document = {
        "written": time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime()),
        "machine": {"cpus": __import__("os").cpu_count(), "system": platform.platform()},
        "seed": int(args.seed), "repeat": int(args.repeat), "sizes": [int(n) for n in args.sizes.split()],
        "ratios": dict(sorted(ratios.items())),
        "figures": dict(sorted(figures.items())),
    }
    with open(args.out, "w") as out:
        json.dump(document, out, indent=2)
        out.write("\n")


def check(args):
    with open(args.baseline) as f:
        base = json.load(f)["ratios"]
    with open(args.run) as f:
        run = json.load(f)["ratios"]
    grown = []
    for key in sorted(set(base) | set(run)):
        if key not in run or key not in base:
            print(f"check: {key}: only in the {'baseline' if key in base else 'run'}, not compared")
            continue
        was, now = base[key]["value"], run[key]["value"]
        allowed = was * GROWTH_ALLOWED
        verdict = "GREW by more than 15%" if now > allowed else "ok"
        print(f"check: {key} ({run[key]['label']}): {now:.2f} against {was:.2f} (at most {allowed:.2f}) {verdict}")
        if now > allowed:
            grown.append(key)
    if grown:
        print(f"check failed: {len(grown)} ratio(s) grew by more than 15% over {args.baseline}: "
              + ", ".join(grown))
        return 1
    print("check passed: no ratio grew by more than 15% over the baseline")
    return 0


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="command", required=True)
    w = sub.add_parser("write")
    w.add_argument("out")
    w.add_argument("--repeat", required=True)
    w.add_argument("--seed", required=True)
    w.add_argument("--sizes", required=True)
    c = sub.add_parser("check")
    c.add_argument("baseline")
    c.add_argument("run")
    args = parser.parse_args()
    if args.command == "write":
        write(args)
        return 0
    return check(args)


if __name__ == "__main__":
    sys.exit(main())
