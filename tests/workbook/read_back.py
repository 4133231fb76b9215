#!/usr/bin/python3
"""The estimate's workbook read back with openpyxl, as a spreadsheet reads it.

  read_back.py REPGEN SHEET_WRITER SOURCE_DIR WORK_DIR [MAKE_PLANT]

The example plant's workbook, from `repgen export` and from `repgen report
--xlsx`, is checked against the project file and against the tables of the
HTML report written beside it: sheet names, header rows, every value, number
cells against text cells, the formulas of the totals row, the filters, the
frozen header row and the widths. A copy of the plant whose texts start with
"=" or hold a byte that is no UTF-8 shows those as texts. SHEET_WRITER writes
the same workbook with sheets of five rows, to show a sheet going on in the
next. Bad input (an item that is not there, an --out that cannot be
written or that names an input) exits with 2, a write that fails (a file size
limit) with 1, and neither leaves a file behind or changes an earlier
workbook. Texts that hold the file's own escapes ("_x0041_") read back as
written. With MAKE_PLANT, an export of a bench plant killed in the middle
leaves its temporary file, and the next export removes it.
"""
import csv
import fcntl
import json
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import time
import xml.etree.ElementTree as ET
import zipfile

import openpyxl

from findings import check, finish

REPGEN, SHEET_WRITER, SOURCE, WORK = sys.argv[1:5]
MAKE_PLANT = sys.argv[5] if len(sys.argv) > 5 else None
PLANT = os.path.join(SOURCE, "examples", "plant")

# A small template: every table row on a line of its own, each section
# under a heading that names its anchor.
TEMPLATE = (
    "<HTML>\n"
    '<H1 ID="_OBJ_NAME_">_OBJ_DISP_NAME_</H1>\n'
    '<LI><A HREF="#_DEST_ITEM_">_TO_ITEM_</A>\n'
    '<H2 ID="_AT_ITEM_">_DISPLAY_NAME_</H2>\n'
    "<P>_PR_START_ _PROJNAME_ / _SCENARIONAME_</P>\n"
    "<P>_PR_END_</P>\n"
    "<!-- _IT_END_ -->\n"
    "<B>_ITEM_CODE_</B>\n"
    "<I>_ITEM_NAME_</I>\n"
    '<A HREF="#_TARGET_TABLE_">_PROCSIZ_</A>\n'
    "<H3>_SOURCE_</H3>\n"
    "<H4>_SCENARIO_</H4>\n"
    '<A HREF="#_DEST_">_VALUE_</A>_TABLE_VALUE_LINK_\n'
    "<TABLE>\n"
    "<TR><TH>Parameter</TH></TR>\n"
    "<TR >\n"
    "<TD>_PROP_</TD><TD>_VALUE_</TD><TD>_UNIT_</TD></TR>\n"
    "</TABLE>\n"
    "</HTML>\n"
)

CATEGORIES = ["Equipment&Setting", "Piping", "Civil", "Structural Steel", "Instrumentation",
              "Electrical", "Insulation", "Paint"]
SUMMARY_HEADER = (["Item code", "Item name", "Display name"]
                  + [f"{c} {part}" for c in CATEGORIES for part in ("material", "manpower", "manhours")]
                  + ["Subtotal material", "Subtotal manpower", "Subtotal manhours", "Total"])
HEADERS = {
    "Summary costs": SUMMARY_HEADER,
    "Design data": ["Item", "Parameter", "Value", "Units"],
    "Sizing data": ["Item", "Attribute", "Value", "Unit"],
    "Process data": ["Block", "Block id", "Attribute", "Value", "Unit"],
}
# The cover first, then the sheets of rows, each under a header row.
DATA_SHEETS = list(HEADERS)
SHEETS = ["Estimate"] + DATA_SHEETS
COVER_NOTE = ("Inputs: the material, manpower and man-hours of each cost category on the sheet "
              "\"Summary costs\", as the host gave them. Computed: every subtotal, total and sum "
              "there, and the totals above, are formulas over those inputs, so that changing an "
              "input re-totals the estimate.")
os.environ["SOURCE_DATE_EPOCH"] = "1700000000"
PLAIN_NUMBER = re.compile(r"^\s*[+-]?(\d*|[1-9]\d{0,2}(?:,\d{3})+)(?:\.(\d*))?$")

def run(args, expect=0, limit=None):
    def limited():
        # The signal as a shell leaves it (python ignores it): repgen itself
        # makes a write beyond the limit fail instead of stopping the process.
        signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
    done = subprocess.run(args, capture_output=True, text=True,
                          preexec_fn=limited if limit else None)
    if done.returncode != expect:
        sys.exit(f"FAIL: {' '.join(args)} exited {done.returncode}: {done.stderr}")
    return done


def cells(book):
    """Every sheet as rows of (value, kind, number format)."""
    return {ws.title: [[(c.value, c.data_type, c.number_format) for c in row]
                       for row in ws.iter_rows()] for ws in book}


def shown_texts(path, sheet):
    """The text cells of the sheet-th sheet as a spreadsheet shows them: "_xHHHH_" in the
    file's text is the character of code HHHH ("_x005F_" an underscore). openpyxl leaves
    inline texts as the file holds them, so the file is read here."""
    ns = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
    with zipfile.ZipFile(path) as z:
        shared = []
        if "xl/sharedStrings.xml" in z.namelist():
            shared = ["".join(si.itertext()) for si in ET.fromstring(z.read("xl/sharedStrings.xml"))]
        root = ET.fromstring(z.read(f"xl/worksheets/sheet{sheet + 1}.xml"))
    texts = {}
    for c in root.iterfind(".//m:c", ns):
        if c.get("t") == "inlineStr":
            text = "".join(c.find("m:is", ns).itertext())
        elif c.get("t") == "s":
            text = shared[int(c.find("m:v", ns).text)]
        else:
            continue
        texts[c.get("r")] = re.sub(r"_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)), text)
    return texts


def written_number(text):
    """The number format a written number keeps, or None for a text."""
    m = PLAIN_NUMBER.match(text)
    if not m or not (m.group(1) or m.group(2)):
        return None
    digits = (m.group(1).replace(",", "") + (m.group(2) or "")).lstrip("0")
    if len(digits) > 15:
        return None
    ints, decimals = m.group(1), m.group(2) or ""
    if "," in ints:
        fmt = "#,##0"
    else:
        fmt = "0" * len(ints) if len(ints) > 1 and ints[0] == "0" else "0"
    return fmt + ("." + "0" * len(decimals) if decimals else "")


def figure_format(number_format):
    """The format of an estimate's figure: thousands separators, the written decimals."""
    return "#,##0" + ("." + number_format.partition(".")[2] if "." in number_format else "")


def whole(total):
    """The formula that rounds total to a whole number as the report does, halves to even."""
    return (f"IF(MOD({total},2)=0.5,{total}-0.5,IF(MOD({total},2)=1.5,{total}+0.5,"
            f"ROUND({total},0)))")


def item_label(item):
    """An item's name as the sheets show it: its padded code trimmed, then the rest."""
    return " ".join(part for part in (item[:14].strip(), item[14:].strip()) if part)


def check_cell(cell, text, where, currency="", figure=False):
    """A cell holds text as written: a number cell with the written decimals (a figure of
    the estimate: with thousands separators), a text cell, or no cell for an empty text."""
    value, kind, fmt = cell
    if text == "":
        check(value is None, f"{where}: {value!r}, expected an empty cell")
        return
    number_format = written_number(text)
    if figure and number_format is not None:
        number_format = figure_format(number_format)
    if number_format is None:
        check(kind == "s" and value == text, f"{where}: {value!r} ({kind}), expected the text {text!r}")
        return
    expected_format = (f'"{currency}"' if currency else "") + number_format
    check(kind == "n" and value == float(text.replace(",", "")) and fmt == expected_format,
          f"{where}: {value!r} ({kind}, {fmt}), expected the number {text} as {expected_format}")


def cell_text(cell):
    """What a spreadsheet shows of a cell, without a currency symbol."""
    value, kind, fmt = cell
    if value is None:
        return ""
    if kind != "n":
        return value
    fmt = re.sub(r'^"[^"]*"', "", fmt)
    ints, _, decimals = fmt.partition(".")
    if ints == "#,##0":
        return ("-" if value < 0 else "") + f"{abs(value):,.{len(decimals)}f}"
    shown = f"{abs(value):.{len(decimals)}f}"
    whole, point, fraction = shown.partition(".")
    return ("-" if value < 0 else "") + whole.rjust(len(ints), "0") + point + fraction


def report_tables(html, items, stores):
    """The rows of the report's tables: (sheet, object, name, value, unit) in report order."""
    rows = []
    starts = [html.index(f'<H2 ID="{item.replace(" ", "_")}_Gas_Plant_Unit_100">') for item in items]
    for i, item in enumerate(items):
        part = html[starts[i]:starts[i + 1] if i + 1 < len(items) else len(html)]
        for section in re.split(r'(?=<H1 ID=")', part)[1:]:
            anchor = re.match(r'<H1 ID="([^"]*)"', section).group(1)
            if anchor.startswith("proc_"):
                sheet, obj = "Process data", stores["proj"][item]["attributes"]["Type"]
            elif anchor.startswith("size_"):
                sheet, obj = "Sizing data", item
            elif anchor.startswith("DesignData_"):
                for p, v, u in re.findall(
                        r"<TR ALIGN=CENTER> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>(.*?)</B></TD> \t"
                        r"<TD ALIGN=LEFT VALIGN=MIDDLE>(.*?)</TD> \t<TD ALIGN=LEFT VALIGN=MIDDLE>(.*?)</TD>",
                        section, re.S):
                    rows.append(("Design data", item, p, v, u))
                continue
            else:
                continue
            for n, v, u in re.findall(r"<TR >\n<TD>(.*?)</TD><TD>(.*?)</TD><TD>(.*?)</TD></TR>",
                                      section, re.S):
                rows.append((sheet, obj, n.replace("\n  ", ""), v, u))
    return rows


def check_example(book, cached, html, project):
    stores = project["stores"]
    items = list(stores["proj"])
    check(book.sheetnames == SHEETS, f"sheets {book.sheetnames}")
    data = cells(book)
    results = cells(cached)
    for name in DATA_SHEETS:
        ws = book[name]
        check([c[0] for c in data[name][0]] == HEADERS[name], f"{name}: header {data[name][0]}")
        check(all(c.font.b for c in ws[1]), f"{name}: the header row is not bold")
        check(ws.freeze_panes == "A2", f"{name}: frozen at {ws.freeze_panes}")
        for col, header in enumerate(HEADERS[name]):
            letter = openpyxl.utils.get_column_letter(col + 1)
            longest = max(len(cell_text(row[col])) for row in data[name]
                          if col < len(row) and row[col][1] != "f")
            width = ws.column_dimensions[letter].width
            check(min(longest, 58) + 2 <= width <= 62, f"{name}: column {header} is {width} wide")

    # Summary costs against the project's texts, and the totals row.
    summary = data["Summary costs"]
    check(len(summary) == len(items) + 2, f"Summary costs: {len(summary)} rows")
    check(book["Summary costs"].auto_filter.ref == f"A1:AE{len(items) + 1}",
          f"Summary costs: filter {book['Summary costs'].auto_filter.ref}")
    currency = stores["STD"]["Standard Basis Input File"]["attributes"]["Currency Symbol"]
    for r, item in enumerate(items, start=1):
        attributes = stores["proj"][item]["attributes"]
        display = attributes.get("Display Name") or item
        row = summary[r]
        for col, text in enumerate([item[:14].strip(), item[14:].strip(), display[14:].strip()]):
            check_cell(row[col], text, f"Summary costs {item} {SUMMARY_HEADER[col]}")
        lines = attributes["SUMMARY COSTS"]
        sums = [0.0, 0.0, 0.0]
        for k, text in enumerate(lines[:-1]):
            check_cell(row[3 + k], text, f"Summary costs {item} {SUMMARY_HEADER[3 + k]}",
                       "" if k % 3 == 2 else currency, figure=True)
            m = re.match(r"\s*[+-]?(\d+\.?\d*|\.\d+)", text)
            sums[k % 3] += float(m.group(0)) if m else 0.0
        # The subtotals and the total are formulas over the row's figures, which hold
        # the report's figures for a reader that does not calculate.
        parts = [",".join(openpyxl.utils.get_column_letter(4 + 3 * k + i) + str(r + 1) for k in range(8))
                 for i in range(3)]
        for i, total in enumerate(sums):
            money = "" if i == 2 else f'"{currency}"'
            check(row[27 + i] == ("=" + whole(f"SUM({parts[i]})"), "f", money + "#,##0"),
                  f"Summary costs {item} subtotal {i}: {row[27 + i]}")
            check(results["Summary costs"][r][27 + i][0] == float("%.0f" % total),
                  f"Summary costs {item} subtotal {i}: {results['Summary costs'][r][27 + i]}")
        check(row[30] == ("=" + whole(f"SUM({parts[0]},{parts[1]})"), "f", f'"{currency}"#,##0'),
              f"Summary costs {item} total: {row[30]}")
        check(results["Summary costs"][r][30][0] == float(lines[-1].replace(",", "")),
              f"Summary costs {item} total: {results['Summary costs'][r][30]}")
    sums_row = summary[-1]
    check(sums_row[0][0] == "Sum" and sums_row[0][1] == "s", f"Summary costs: {sums_row[0]}")
    for col in range(3, 31):
        letter = openpyxl.utils.get_column_letter(col + 1)
        # The sum takes the most decimals of its column, and its separators.
        formats = [re.sub(r'^"[^"]*"', "", row[col][2]) for row in summary[1:-1] if row[col][1] in "nf"]
        decimals = max(len(f.partition(".")[2]) for f in formats)
        number = "#,##0" + ("." + "0" * decimals if decimals else "")
        money = "" if col in (5, 8, 11, 14, 17, 20, 23, 26, 29) else f'"{currency}"'
        check(sums_row[col] == (f"=SUM({letter}2:{letter}{len(items) + 1})", "f", money + number),
              f"Summary costs: the sum of column {letter} is {sums_row[col]}")

    # The rows of the other sheets against the report's tables: items named without their
    # padding, blocks by their id (the column beside their display name), the streams of a
    # connection listed with ", ".
    def shown_row(sheet, row):
        return (sheet, *(cell_text(c) for c in (row[1:5] if sheet == "Process data" else row[:4])))

    def listed(value):
        return value if written_number(value) else value.replace(",", ", ")

    shown = [shown_row(sheet, row) for sheet in DATA_SHEETS[1:] for row in data[sheet][1:]]
    expected = [(s, o if s == "Process data" else item_label(o), n, listed(v), u)
                for s, o, n, v, u in report_tables(html, items, stores)]
    for sheet in DATA_SHEETS[1:]:
        got = [r for r in shown if r[0] == sheet]
        want = [r for r in expected if r[0] == sheet]
        check(got == want, f"{sheet}: the rows differ from the report's:\n  {got}\n  {want}")
        check(len(got) > 3, f"{sheet}: only {len(got)} rows")
        last = openpyxl.utils.get_column_letter(len(HEADERS[sheet]))
        check(book[sheet].auto_filter.ref == f"A1:{last}{len(got) + 1}",
              f"{sheet}: filter {book[sheet].auto_filter.ref}")
    # A block's display name beside its id.
    names = {r[1][0]: r[0][0] for r in data["Process data"][1:]}
    for block, name in names.items():
        check(name == stores["process"].get("display_names", {}).get(block, name) or name == project.get(
            "display_names", {}).get(block, block), f"Process data: {block} shown as {name}")
    # Values and units by the number rule; names always texts.
    for sheet in DATA_SHEETS[1:]:
        value = 3 if sheet == "Process data" else 2
        for row in data[sheet][1:]:
            check_cell(row[value], cell_text(row[value]), f"{sheet} {row[value - 1][0]}")
            for col in [c for c in range(len(HEADERS[sheet])) if c != value]:
                check(row[col][0] is None or row[col][1] == "s", f"{sheet}: {row[col]} is no text")

    # The cover, cell by cell: what the estimate is, and its totals as formulas over the
    # summary sheet's sums, which hold the report's figures.
    sums_at = len(items) + 2
    want_cover = [["Estimate", None], ["Project", "Gas Plant Unit 100"], ["Scenario", "Base case"],
                  ["Date", "2023-11-14"], ["Written by", "repgen 1.0.0"], ["Project file", "project.json"],
                  ["Items", len(items)], [None, None], ["Totals", None],
                  ["Material", f"='Summary costs'!AB{sums_at}"],
                  ["Manpower", f"='Summary costs'!AC{sums_at}"],
                  ["Man-hours", f"='Summary costs'!AD{sums_at}"],
                  ["Total material and manpower cost", f"='Summary costs'!AE{sums_at}"],
                  [None, None], [COVER_NOTE, None]]
    got_cover = [[c[0] for c in row[:2]] + [None] * (2 - len(row)) for row in data["Estimate"]]
    check(got_cover == want_cover, f"Estimate: {got_cover}")
    check([row[1][0] for row in results["Estimate"][9:13]] == [2032700, 1034800, 28310, 3067500],
          f"Estimate totals: {[row[1] for row in results['Estimate'][9:13]]}")
    check([row[1][2] for row in data["Estimate"][9:13]] ==
          [f'"{currency}"#,##0', f'"{currency}"#,##0', "#,##0", f'"{currency}"#,##0'],
          f"Estimate: formats {[row[1] for row in data['Estimate'][9:13]]}")
    return data


def check_csv(book_path, folder):
    """The CSV files of export --csv hold the workbook's cells: one file per sheet, a number
    as its number, a formula as its text, a text as it is but for an apostrophe before one
    that a spreadsheet would take for a formula."""
    book = openpyxl.load_workbook(book_path)
    check(sorted(os.listdir(folder)) == sorted(n + ".csv" for n in book.sheetnames),
          f"CSV files {sorted(os.listdir(folder))} for sheets {book.sheetnames}")
    for name in book.sheetnames:
        path = os.path.join(folder, name + ".csv")
        if not os.path.exists(path):
            continue
        with open(path, "rb") as f:
            raw = f.read()
        check(raw.endswith(b"\r\n") and b"\n" not in raw.replace(b"\r\n", b""),
              f"{name}.csv: lines end in CR LF")
        with open(path, newline="", encoding="utf-8") as f:
            rows = list(csv.reader(f))
        sheet = book[name]
        check(len(rows) == sheet.max_row, f"{name}.csv: {len(rows)} rows, the sheet {sheet.max_row}")
        for r, row in enumerate(sheet.iter_rows(), start=1):
            fields = rows[r - 1] if r <= len(rows) else []
            for c, cell in enumerate(row):
                field = fields[c] if c < len(fields) else ""
                # openpyxl leaves the file's escapes of characters ("_x0041_") as
                # they stand; a spreadsheet reads them as their characters.
                value = cell.value
                if isinstance(value, str):
                    value = re.sub(r"_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)), value)
                if value is None:
                    same = field == ""
                elif cell.data_type == "n":
                    same = field != "" and float(field) == float(value)
                elif cell.data_type == "f" or not value[:1] or value[0] not in "=+-@\t\r":
                    same = field == value
                else:
                    same = field == "'" + value
                check(same, f"{name}!{cell.coordinate}: {value!r} in the workbook, {field!r} in CSV")
            check(all(f == "" for f in fields[len(row):]), f"{name}.csv row {r}: extra fields")


def write_plant(folder, project, bprojid):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "project.json"), "w", encoding="utf-8") as f:
        json.dump(project, f)
    with open(os.path.join(folder, "BPROJID"), "wb") as f:
        f.write(bprojid)
    shutil.copytree(os.path.join(PLANT, "costs"), os.path.join(folder, "costs"), dirs_exist_ok=True)
    return os.path.join(folder, "project.json")


def check_refusals(project_file):
    """Bad input exits with 2, a failed write with 1; nothing is left behind."""
    folder = os.path.join(WORK, "refused")
    os.makedirs(folder)
    earlier = os.path.join(folder, "earlier.xlsx")
    with open(earlier, "wb") as f:
        f.write(b"an earlier workbook")
    column = "EQP TOWER     C-101 Debutanizer"
    cases = [
        ("an item that is not there", ["--items", column + ",NO SUCH ITEM", "--out", earlier], 2,
         "has no item \"NO SUCH ITEM\""),
        ("an --out that is a folder", ["--out", folder], 2, "cannot be written"),
        ("an --out in a folder that is not there",
         ["--out", os.path.join(folder, "none", "x.xlsx")], 2, "cannot be written"),
        ("an --out that is the project file", ["--out", project_file], 2, "made from"),
        ("an --out that is the design data file", ["--out", os.path.join(PLANT, "BPROJID")], 2,
         "made from"),
        ("a write beyond the file size limit", ["--out", earlier], 1, "was not written"),
    ]
    for what, args, code, message in cases:
        before = {n: open(os.path.join(PLANT, n), "rb").read() for n in ("project.json", "BPROJID")}
        done = run([REPGEN, "export", "--project", project_file] + args, expect=code,
                   limit=4096 if code == 1 else None)
        check(message in done.stderr, f"{what}: {done.stderr!r}")
        check(sorted(os.listdir(folder)) == ["earlier.xlsx"], f"{what}: left {os.listdir(folder)}")
        check(open(earlier, "rb").read() == b"an earlier workbook", f"{what}: the earlier workbook changed")
        for n, content in before.items():
            check(open(os.path.join(PLANT, n), "rb").read() == content, f"{what}: {n} changed")
    template = os.path.join(WORK, "report.tpl")
    report = os.path.join(folder, "r.html")
    # The items' costs report files are read from a copy, which a workbook
    # written over one of them would damage.
    costs = shutil.copytree(os.path.join(PLANT, "costs"), os.path.join(WORK, "refused-costs"))
    costs_file = os.path.join(costs, "C-101.htm")
    before = open(costs_file, "rb").read()
    written = os.path.realpath(report)
    for what, workbook, also, shown in [
            ("the report", report, [], None),
            ("the template", template, [], None),
            ("a costs report file", costs_file, [], costs_file),
            ("the open report's companion file", written[:-1] + "!", ["--no-finish"],
             written[:-1] + "!"),
            ("the open report's record", written + ".repgen-open", ["--no-finish"],
             written + ".repgen-open"),
            ("the report's lock file", written + ".repgen-lock", [], written + ".repgen-lock"),
            ("the PDF", os.path.join(folder, "r.pdf"), ["--pdf", os.path.join(folder, "r.pdf")],
             os.path.join(folder, "r.pdf"))]:
        done = run([REPGEN, "report", "--project", project_file, "--template", template,
                    "--costs-dir", costs, "--out", report, "--xlsx", workbook] + also, expect=2)
        if shown is None:
            check("choose another file for the workbook" in done.stderr
                  or "made from" in done.stderr, f"--xlsx naming {what}: {done.stderr!r}")
        else:
            check(done.stderr == f"repgen: {workbook}: is {shown}, which the workbook is made from "
                  "or written beside; choose another file for the workbook\n",
                  f"--xlsx naming {what}: {done.stderr!r}")
        check(sorted(os.listdir(folder)) == ["earlier.xlsx"], f"--xlsx naming {what}: left files")
    check(open(template).read() == TEMPLATE, "the template changed")
    check(open(costs_file, "rb").read() == before, "the costs report file changed")


def check_held_workbook(project_file):
    """A report whose workbook another run is writing is refused before it
    replaces the report: the earlier report and workbook stay as they were."""
    folder = os.path.join(WORK, "held")
    os.makedirs(folder)
    report = os.path.join(folder, "r.html")
    workbook = os.path.join(folder, "e.xlsx")
    for path, text in ((report, b"an earlier report"), (workbook, b"an earlier workbook")):
        with open(path, "wb") as f:
            f.write(text)
    with open(workbook + ".repgen-lock", "a") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        done = run([REPGEN, "report", "--project", project_file, "--out", report,
                    "--xlsx", workbook], expect=2)
    check(done.stderr == f"repgen: {workbook} is being written by another run; wait for it to "
          "end (or give --wait)\n", f"a held workbook: {done.stderr!r}")
    check(open(report, "rb").read() == b"an earlier report", "a held workbook: the report changed")
    check(open(workbook, "rb").read() == b"an earlier workbook",
          "a held workbook: the workbook changed")
    check(sorted(os.listdir(folder)) == ["e.xlsx", "e.xlsx.repgen-lock", "r.html"],
          f"a held workbook: left {sorted(os.listdir(folder))}")


def check_killed_write():
    """An export killed in the middle of its write leaves its temporary file; the next run
    at the same --out removes it and writes the whole workbook."""
    folder = os.path.join(WORK, "killed")
    run([MAKE_PLANT, "--items", "2000", "--out", folder])
    plant = sorted(os.listdir(folder))
    out = os.path.join(folder, "estimate.xlsx")
    export = [REPGEN, "export", "--project", os.path.join(folder, "project.json"), "--out", out]
    temporary = re.compile(r"estimate\.xlsx\.[A-Za-z0-9]{6}\.tmp$")
    child = subprocess.Popen(export, stderr=subprocess.DEVNULL)
    while child.poll() is None and not any(temporary.match(n) for n in os.listdir(folder)):
        time.sleep(0.001)
    child.kill()
    child.wait()
    check(child.returncode == -signal.SIGKILL, f"the export was not killed: {child.returncode}")
    left = [n for n in os.listdir(folder) if temporary.match(n)]
    check(len(left) == 1, f"a killed export left {sorted(set(os.listdir(folder)) - set(plant))}")
    # While another run holds the workbook, what lies beside it may be that run's.
    with open(out + ".repgen-lock", "a") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        done = run(export, expect=2)
        check("is being written by another run" in done.stderr, f"a held workbook: {done.stderr!r}")
        check([n for n in os.listdir(folder) if temporary.match(n)] == left,
              "an export removed the files of a run that holds the workbook")
    run(export)
    check(sorted(os.listdir(folder)) == sorted(plant + ["estimate.xlsx"]),
          f"after the next export: {sorted(set(os.listdir(folder)) - set(plant))}")
    book = openpyxl.load_workbook(out, read_only=True)
    check(book.sheetnames == SHEETS and book["Summary costs"].max_row == 2000 + 2,
          f"the next export's workbook: {book.sheetnames}, {book['Summary costs'].max_row} rows")


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    template = os.path.join(WORK, "report.tpl")
    with open(template, "w") as f:
        f.write(TEMPLATE)
    project_file = os.path.join(PLANT, "project.json")
    with open(project_file, encoding="utf-8") as f:
        project = json.load(f)

    exported = os.path.join(WORK, "export.xlsx")
    run([REPGEN, "export", "--project", project_file, "--out", exported])
    beside = os.path.join(WORK, "report.xlsx")
    html_path = os.path.join(WORK, "report.html")
    run([REPGEN, "report", "--project", project_file, "--template", template, "--no-links",
         "--xlsx", beside, "--out", html_path])
    with open(html_path, encoding="utf-8") as f:
        html = f.read()
    data = check_example(openpyxl.load_workbook(exported), openpyxl.load_workbook(exported, data_only=True),
                         html, project)
    check(cells(openpyxl.load_workbook(beside)) == data,
          "repgen report --xlsx wrote another workbook than repgen export")
    check(sorted(os.listdir(WORK)) == ["export.xlsx", "report.html", "report.tpl", "report.xlsx"],
          f"files left: {sorted(os.listdir(WORK))}")

    # A workbook path that is a link is written where it points, as a report
    # at a link is; the link stays, whether its target is there yet or not.
    linked = os.path.join(WORK, "linked")
    os.makedirs(os.path.join(linked, "real"))
    with open(os.path.join(linked, "real", "export.xlsx"), "wb") as f:
        f.write(b"an earlier workbook")
    for name in ("export.xlsx", "report.xlsx"):
        os.symlink(os.path.join("real", name), os.path.join(linked, name))
    run([REPGEN, "export", "--project", project_file, "--out", os.path.join(linked, "export.xlsx")])
    run([REPGEN, "report", "--project", project_file, "--template", template, "--no-links",
         "--xlsx", os.path.join(linked, "report.xlsx"), "--out", os.path.join(linked, "r.html")])
    for name in ("export.xlsx", "report.xlsx"):
        check(os.path.islink(os.path.join(linked, name)), f"{name}: the link was replaced")
        check(cells(openpyxl.load_workbook(os.path.join(linked, "real", name))) == data,
              f"{name}: the workbook at the link's target differs")
    check(sorted(os.listdir(linked)) == ["export.xlsx", "r.html", "real", "report.xlsx"]
          and sorted(os.listdir(os.path.join(linked, "real"))) == ["export.xlsx", "report.xlsx"],
          f"through links: {sorted(os.listdir(linked))}")

    # Texts that look like formulas, and a byte that is no UTF-8; an item
    # with a ninth cost category, and one without summary costs.
    stores = project["stores"]
    column = "EQP TOWER     C-101 Debutanizer"
    exchanger = "EQP HEATEXCH  E-101 Feed/bottoms exchanger"
    stores["process"]["B-C101"]["attributes"]["Condenser type"] = "=1+2"
    # Texts that hold, or nearly hold, the file's own escapes of characters.
    coded = {"Stage flow rate units": "_x0041_", "Feed stage": "_x005F_",
             "Reflux ratio": "a_x00e9_b", "Stage pressure units": "_x12_"}
    stores["process"]["B-C101"]["attributes"].update(coded)
    stores["proj"][column]["attributes"]["SUMMARY COSTS"][-1] = "=SUM(A1:A3)"
    costs = stores["proj"][exchanger]["attributes"]["SUMMARY COSTS"]
    costs[-1:-1] = ["700", "50"]
    del stores["proj"]["EQP VESSEL    V-101 Reflux drum"]["attributes"]["SUMMARY COSTS"]
    with open(os.path.join(PLANT, "BPROJID"), "rb") as f:
        bprojid = f.read().replace(b"|Shell material|SA-516-70|", b"|Shell material|=SA-516|")
        bprojid = bprojid.replace(b"|310||F|", b"|310||\xb0F|")
    odd = write_plant(os.path.join(WORK, "odd"), project, bprojid)
    odd_book = os.path.join(WORK, "odd", "estimate.xlsx")
    odd_csv = os.path.join(WORK, "odd", "sheets")
    run([REPGEN, "export", "--project", odd, "--out", odd_book, "--csv", odd_csv])
    check_csv(odd_book, odd_csv)
    odd_data = cells(openpyxl.load_workbook(odd_book))
    process = {r[2][0]: r[3] for r in odd_data["Process data"][1:] if r[1][0] == "B-C101"}
    check(process.get("Condenser type") == ("=1+2", "s", "General"), f"{process.get('Condenser type')}")
    texts = shown_texts(odd_book, SHEETS.index("Process data"))
    shown_coded = {texts[f"C{r}"]: texts.get(f"D{r}") for r in range(2, len(odd_data["Process data"]) + 1)
                   if texts.get(f"B{r}") == "B-C101" and texts.get(f"C{r}") in coded}
    check(shown_coded == coded, f"texts with escapes: {shown_coded}")
    summary = odd_data["Summary costs"]
    header = SUMMARY_HEADER[:27] + ["Category 9 material", "Category 9 manpower",
                                    "Category 9 manhours"] + SUMMARY_HEADER[27:]
    check([c[0] for c in summary[0]] == header, f"header {[c[0] for c in summary[0]]}")
    # A total that is no number is the sum of the subtotals all the same.
    odd_results = cells(openpyxl.load_workbook(odd_book, data_only=True))["Summary costs"]
    check(summary[1][33][1] == "f" and summary[1][33][0].startswith("=IF(MOD(SUM(D2,G2,"), f"total {summary[1][33]}")
    check(odd_results[1][33][0] == odd_results[1][30][0] + odd_results[1][31][0], f"total {odd_results[1][33]}")
    check(summary[1][27:30] == [(None, "n", "General")] * 3, f"no ninth category {summary[1][27:30]}")
    check([c[:2] for c in summary[2][27:30]] == [(700, "n"), (50, "n"), (None, "n")],
          f"a ninth category {summary[2][27:30]}")
    check(summary[2][30][:2] == ("=" + whole("SUM(D3,G3,J3,M3,P3,S3,V3,Y3,AB3)"), "f")
          and odd_results[2][30][0] == 370700 + 700, f"a ninth category's subtotal {summary[2][30]}")
    check(summary[3][:3] == data["Summary costs"][3][:3]
          and all(c[0] is None for c in summary[3][3:]), f"no summary costs {summary[3]}")
    check([c[0] for c in summary[-1][3:]] ==
          [f"=SUM({openpyxl.utils.get_column_letter(col + 1)}2:"
           f"{openpyxl.utils.get_column_letter(col + 1)}6)" for col in range(3, 34)],
          f"sums {[c[0] for c in summary[-1]]}")
    design = [r for r in odd_data["Design data"][1:] if r[0][0] == item_label(column)]
    check(("=SA-516", "s") in [r[2][:2] for r in design], f"design values {[r[2] for r in design]}")
    check(("\u00b0F", "s") in [r[3][:2] for r in design], f"design units {[r[3] for r in design]}")

    # Sheets of five rows: every sheet goes on in the next with its header.
    small = os.path.join(WORK, "small.xlsx")
    run([SHEET_WRITER, project_file, small, "5"])
    small_book = openpyxl.load_workbook(small)
    small_data = cells(small_book)
    for name in DATA_SHEETS[1:]:
        parts = [n for n in small_book.sheetnames if n == name or n.startswith(name + " (")]
        check(len(parts) > 1, f"{name}: in {parts}")
        rows = []
        for n in parts:
            check(small_data[n][0] == data[name][0], f"{n}: header {small_data[n][0]}")
            check(1 < len(small_data[n]) <= 5, f"{n}: {len(small_data[n])} rows")
            last = openpyxl.utils.get_column_letter(len(HEADERS[name]))
            check(small_book[n].auto_filter.ref == f"A1:{last}{len(small_data[n])}", f"{n}: filter")
            rows += small_data[n][1:]
        check(rows == data[name][1:], f"{name}: the rows of the small sheets differ")
    check(small_data["Summary costs"] == data["Summary costs"], "the summary sheet differs")

    check_refusals(project_file)
    check_held_workbook(project_file)
    if MAKE_PLANT:  # a build with the bench tools
        check_killed_write()

    finish("workbook read back: ok")


main()
