"""What a workbook check found: each failed check noted as it comes, all of them shown at
the end, and the exit status that says whether any failed."""
import sys

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def finish(ok):
    """Prints every failure and exits with 1, or prints ok."""
    if failures:
        for f in failures:
            print("FAIL:", f)
        sys.exit(1)
    print(ok)
