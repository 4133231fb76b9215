#!/usr/bin/python3
"""The estimate's workbook re-totalled by LibreOffice, as a cost engineer re-totals it.

  recalculate.py REPGEN SOURCE_DIR WORK_DIR [MAKE_PLANT]

The example plant's report and workbook are written together (repgen report --xlsx). Every
figure the workbook holds for a reader that does not calculate (each item's subtotals and
total, the sums, the cover's totals) must be the report's, and LibreOffice, made to
calculate every formula afresh, must arrive at the same figures. Then one input (a cost
category's material) is changed: LibreOffice must move exactly the figures that derive from
it, by the change, and no other. Two exports of the same project with SOURCE_DATE_EPOCH are
the same bytes. With MAKE_PLANT, the same first check runs on a plant of 1,000 items.

Without LibreOffice (Debian's libreoffice-calc-nogui) the check is skipped, and says so.
"""
import os
import re
import shutil
import subprocess
import sys
import time

import openpyxl

from findings import check, finish

REPGEN, SOURCE, WORK = sys.argv[1:4]
MAKE_PLANT = sys.argv[4] if len(sys.argv) > 4 else None
PLANT = os.path.join(SOURCE, "examples", "plant")
SKIPPED = 77
os.environ["SOURCE_DATE_EPOCH"] = "1700000000"

# A template that writes the summary cost tables and little else.
TEMPLATE = (
    "<HTML>\n"
    '<H2 ID="_AT_ITEM_">_DISPLAY_NAME_</H2>\n'
    "<P>_PR_START_ _PROJNAME_ / _SCENARIONAME_</P>\n"
    "<P>_PR_END_</P>\n"
    "<!-- _IT_END_ -->\n"
    "<TABLE>\n"
    "<TR >\n"
    "<TD>_PROP_</TD><TD>_VALUE_</TD><TD>_UNIT_</TD></TR>\n"
    "</TABLE>\n"
    "</HTML>\n"
)
CELL = r"<TD ALIGN=LEFT VALIGN=MIDDLE><B>(.*?)</B></TD>"
SUBTOTAL_ROW = re.compile(r"<B>Subtotal</B></TD> \t" + CELL + r" \t" + CELL + r" \t" + CELL)
TOTAL_LINE = re.compile(r"<B>Total material and manpower cost=(.*?)</B><BR>")

def run(args):
    done = subprocess.run(args, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"FAIL: {' '.join(args)} exited {done.returncode}: {done.stderr}")
    return done


def number(text):
    return float(text.replace(",", ""))


def report_figures(html, currency):
    """Each costed item's subtotals and total, as the report's summary cost tables show them."""
    subtotals = SUBTOTAL_ROW.findall(html)
    totals = [t[len(currency) + 1:] for t in TOTAL_LINE.findall(html)]
    check(len(subtotals) == len(totals), f"{len(subtotals)} subtotal rows, {len(totals)} total lines")
    return [[number(x) for x in s] + [number(t)] for s, t in zip(subtotals, totals)]


def formulas(path):
    """Every formula cell of the workbook: (sheet, cell) -> formula."""
    book = openpyxl.load_workbook(path)
    return {(ws.title, c.coordinate): c.value for ws in book for row in ws.iter_rows() for c in row
            if c.data_type == "f"}


def values(path):
    """Every cell's value as the file holds it, formulas as their results."""
    book = openpyxl.load_workbook(path, data_only=True)
    return {(ws.title, c.coordinate): c.value for ws in book for row in ws.iter_rows() for c in row
            if c.value is not None}


def recalculated(path, change=None):
    """The workbook's values once LibreOffice has calculated every formula afresh: openpyxl
    saves formulas without results, so LibreOffice has none to keep. change: (sheet, cell,
    value) set first."""
    book = openpyxl.load_workbook(path)
    if change:
        book[change[0]][change[1]] = change[2]
    stripped = os.path.join(WORK, "stripped", os.path.basename(path))
    os.makedirs(os.path.dirname(stripped), exist_ok=True)
    book.save(stripped)
    out = os.path.join(WORK, "calculated")
    run([SOFFICE, f"-env:UserInstallation=file://{os.path.join(WORK, 'profile')}", "--headless",
         "--norestore", "--convert-to", "xlsx", "--outdir", out, stripped])
    return values(os.path.join(out, os.path.basename(path)))


def close(a, b):
    return isinstance(a, (int, float)) and isinstance(b, (int, float)) and abs(a - b) <= 1e-6 * max(1, abs(b))


def check_totals(name, project_file, currency, consistent=True):
    """The workbook's figures against the report's, and LibreOffice's against the workbook's.
    consistent: the plant's figures are whole numbers and each item's total is the sum of its
    material and manpower, as a host's are; then LibreOffice must arrive at every figure the
    file holds. A bench plant's are not: its totals come from figures it does not show, and
    its man-hours have decimals, whose sums may fall on the other side of a half in another
    order of adding up. Then LibreOffice must agree on the sums of the inputs."""
    folder = os.path.join(WORK, name)
    os.makedirs(folder)
    template = os.path.join(folder, "report.tpl")
    with open(template, "w") as f:
        f.write(TEMPLATE)
    html_path, book = os.path.join(folder, "report.html"), os.path.join(folder, "estimate.xlsx")
    run([REPGEN, "report", "--project", project_file, "--template", template, "--no-links",
         "--out", html_path, "--xlsx", book])
    with open(html_path, encoding="utf-8", errors="replace") as f:
        figures = report_figures(f.read(), currency)
    cached, found = values(book), formulas(book)
    # Each costed item's row: its subtotals and total are formulas holding the report's figures.
    rows = sorted({int(cell[2:]) for (sheet, cell) in found
                   if sheet == "Summary costs" and cell.startswith("AE") and not found[(sheet, cell)].startswith("=SUM")})
    got = [[cached[("Summary costs", f"{col}{r}")] for col in ("AB", "AC", "AD", "AE")] for r in rows]
    check(got == figures, f"{name}: the items' subtotals and totals differ from the report's")
    check(len(figures) > 0, f"{name}: no summary costs in the report")
    # The sums and the cover hold the sums of the report's figures.
    grand = [sum(f[i] for f in figures) for i in range(4)]
    sums_row = rows[-1] + 1
    check([cached[("Summary costs", f"{col}{sums_row}")] for col in ("AB", "AC", "AD", "AE")] == grand,
          f"{name}: the sums are not the report's totals")
    check([cached[("Estimate", f"B{r}")] for r in range(10, 14)] == grand,
          f"{name}: the cover's totals are not the report's")
    # LibreOffice calculates every formula to the figure the file holds.
    fresh = recalculated(book)
    compared = found if consistent else [
        (sheet, cell) for (sheet, cell) in found
        if sheet == "Summary costs" and cell.endswith(str(sums_row)) and re.match(r"[A-Z]{1,2}\d", cell)
        and openpyxl.utils.column_index_from_string(re.match(r"[A-Z]+", cell).group(0)) <= 27]
    check(len(compared) >= 24, f"{name}: {len(compared)} figures compared")
    wrong = [cell for cell in compared if not close(fresh.get(cell), cached.get(cell))]
    check(not wrong, f"{name}: LibreOffice calculates otherwise: "
          + ", ".join(f"{c}: {fresh.get(c)} for {cached.get(c)}" for c in wrong[:10]))
    return book


def check_change(book):
    """One input changed: exactly the figures derived from it move, by as much."""
    before = recalculated(book)
    old = before[("Summary costs", "D2")]
    change = 1000000 - old
    after = recalculated(book, ("Summary costs", "D2", 1000000))
    # The column's material subtotal and total, the column's sum, the sums of those two,
    # and the cover's material and total.
    dependents = {("Summary costs", c) for c in ("AB2", "AE2", "D7", "AB7", "AE7")} | {
        ("Estimate", "B10"), ("Estimate", "B13")}
    for cell in formulas(book):
        moved = after.get(cell) - before.get(cell)
        expected = change if cell in dependents else 0
        check(close(moved, expected), f"{cell}: moved by {moved}, expected {expected}")
    check(after[("Estimate", "B13")] == 3067500 + change, f"the new total is {after[('Estimate', 'B13')]}")


def check_reproducible(project_file):
    books = [os.path.join(WORK, f"again{i}.xlsx") for i in (1, 2)]
    for i, path in enumerate(books):
        if i:
            time.sleep(1.1)  # a clock that the file held would show now
        run([REPGEN, "export", "--project", project_file, "--out", path])
    with open(books[0], "rb") as a, open(books[1], "rb") as b:
        check(a.read() == b.read(), "two exports of the same project differ")


def main():
    global SOFFICE
    SOFFICE = shutil.which("soffice") or shutil.which("libreoffice")
    if not SOFFICE:
        print("SKIPPED: LibreOffice is not installed (Debian's libreoffice-calc-nogui, which "
              "scripts/install-deps --all installs): the workbook's recalculation was not checked")
        sys.exit(SKIPPED)
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    project_file = os.path.join(PLANT, "project.json")
    book = check_totals("example", project_file, "$")
    check_change(book)
    check_reproducible(project_file)
    if MAKE_PLANT:
        plant = os.path.join(WORK, "plant1000")
        run([MAKE_PLANT, "--items", "1000", "--out", plant])
        check_totals("plant of 1000 items", os.path.join(plant, "project.json"), "$", consistent=False)

    finish("workbook recalculated: ok")


main()
