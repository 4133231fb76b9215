#!/usr/bin/python3
"""Whether two workbooks hold the same cells, as a spreadsheet reads them.

  same_cells.py EXPECTED.xlsx ACTUAL.xlsx

Compares the sheets in their order and, in each, every cell: its value (a
formula's text, a number as a number), whether it is bold and its number
format, and the sheet's frozen panes, filter and column widths. Exits with 0
when all are equal, else names the first difference and exits with 1.
"""
import sys

import openpyxl


def sheet_cells(sheet):
    cells = {}
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None:
                cells[cell.coordinate] = (cell.value, bool(cell.font.b), cell.number_format)
    return cells


def book_facts(path):
    book = openpyxl.load_workbook(path)
    facts = []
    for sheet in book.worksheets:
        widths = {key: dim.width for key, dim in sheet.column_dimensions.items()}
        facts.append((sheet.title, sheet.freeze_panes, sheet.auto_filter.ref, widths,
                      sheet_cells(sheet)))
    return facts


def main():
    expected, actual = (book_facts(path) for path in sys.argv[1:3])
    if [f[0] for f in expected] != [f[0] for f in actual]:
        print(f"the sheets differ: {[f[0] for f in expected]} and {[f[0] for f in actual]}")
        return 1
    for want, got in zip(expected, actual):
        for what, a, b in zip(("the frozen panes", "the filter", "the widths"), want[1:4], got[1:4]):
            if a != b:
                print(f"{want[0]}: {what} differ: {a!r} and {b!r}")
                return 1
        for ref in sorted(set(want[4]) | set(got[4])):
            if want[4].get(ref) != got[4].get(ref):
                print(f"{want[0]}!{ref}: {want[4].get(ref)!r} and {got[4].get(ref)!r}")
                return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
