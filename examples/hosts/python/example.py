#!/usr/bin/env python3
"""Writes the example plant's multi-item report through a host written in
Python: the plant's stores (examples/plant/project.json) are put into
Python dictionaries and served to librepgen through its host table.

    python3 examples/hosts/python/example.py OUT.html [PLANT_DIR TEMPLATE]

PLANT_DIR (the folder of the plant's project.json) and TEMPLATE (the report
template) are the source tree's examples/plant and templates/report.html
unless given; an installed copy of this example is given the installed
ones. librepgen is found through REPGEN_LIBRARY (a path) when it is set, else
through the system's usual search. With SOURCE_DATE_EPOCH set, OUT.html is
byte for byte what `repgen report --project examples/plant/project.json
--out OUT.html` writes.
"""
import json
import os
import sys

from repgen_host import Library, MemoryHost

here = os.path.dirname(os.path.abspath(__file__))
source_plant = os.path.normpath(os.path.join(here, "..", "..", "plant"))
source_template = os.path.normpath(os.path.join(here, "..", "..", "..", "templates", "report.html"))


def value_text(value):
    """A value as the project file means it: a number as written, a list of
    lines joined with line feeds."""
    return "\n".join(value) if isinstance(value, list) else value


def main():
    if len(sys.argv) not in (2, 4):
        print("usage: example.py OUT.html [PLANT_DIR TEMPLATE]", file=sys.stderr)
        return 2
    out = os.path.abspath(sys.argv[1])
    plant, template = ((os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3]))
                       if len(sys.argv) == 4 else (source_plant, source_template))
    with open(os.path.join(plant, "project.json"), encoding="utf-8") as f:
        project = json.load(f, parse_float=str, parse_int=str)
    stores = {
        store: {name: {"attributes": {k: value_text(v) for k, v in obj.get("attributes", {}).items()},
                       "list": obj.get("list")}
                for name, obj in objects.items()}
        for store, objects in project["stores"].items()
    }
    host = MemoryHost(stores, display_names=project.get("display_names"),
                      stream_attributes=project.get("stream_attributes"),
                      sizer_templates=[(t["category"], t["type"], t["code"])
                                       for t in project.get("sizer_templates", [])])
    report = project["report"]
    items = list(project["stores"][report["item_store"]])

    lib = Library()
    lib.use_host(host)
    # The design data file BPROJID is read from the folder the report runs in.
    os.chdir(os.path.join(plant, report["design_dir"]))
    lib.done_list_create()
    written = lib.report_many(report["item_store"], items, report["process_store"],
                              report["sizing_store"], out, 0, report["links"], template,
                              report["project_name"], report["scenario"],
                              os.path.join(plant, report["costs_dir"]))
    written = written and lib.terminate_report(out)
    lib.done_list_delete()
    lib.use_host(None)
    if not written:
        print("example.py: the report was not written", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
