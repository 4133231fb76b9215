#!/usr/bin/env python3
"""Writes plant_data.h, the example plant (examples/plant/project.json) as
the static arrays that memory_host.c serves: run it again after a change to
the plant.

    python3 examples/hosts/make_plant_data.py
"""
import json
import os

here = os.path.dirname(os.path.abspath(__file__))
plant = os.path.join(here, "..", "plant", "project.json")


def text(value):
    """A value as the project file's reader keeps it: numbers as written,
    arrays joined with line feeds."""
    if isinstance(value, list):
        return "\n".join(value)
    return value


def folded(name):
    """The name order of the reports: bytes with ASCII letters folded to
    lower case, ties in byte order of the names as written."""
    b = name.encode("utf-8")
    return (bytes(c + 32 if 65 <= c <= 90 else c for c in b), b)


def c_text(value):
    out = '"'
    for byte in value.encode("utf-8"):
        ch = chr(byte)
        if ch in '"\\':
            out += "\\" + ch
        elif ch == "\n":
            out += "\\n"
        elif 32 <= byte < 127 and ch != "?":
            out += ch
        else:
            out += '\\%03o' % byte
    return out + '"'


with open(plant, encoding="utf-8") as f:
    project = json.load(f, parse_float=str, parse_int=str)

lines = ["/* The example plant as static arrays, written by make_plant_data.py",
         " * from examples/plant/project.json; do not edit. */", ""]
objects = []
for store, members in project["stores"].items():
    for name, obj in members.items():
        index = len(objects)
        attributes = sorted(obj.get("attributes", {}).items(), key=lambda a: folded(a[0]))
        lines.append("static const struct attribute attributes_%d[] = {" % index)
        for key, value in attributes:
            lines.append("    {%s, %s}," % (c_text(key), c_text(text(value))))
        lines.append("    {0, 0}};")
        lines.append("static const char* const list_%d[] = {%s0};" %
                     (index, "".join(c_text(e) + ", " for e in obj.get("list", []))))
        objects.append((store, name, index, "list" in obj))
lines.append("")
lines.append("static const struct object plant_objects[] = {")
for store, name, index, listed in objects:
    lines.append("    {%s, %s, attributes_%d, %s}," %
                 (c_text(store), c_text(name), index, "list_%d" % index if listed else "0"))
lines.append("    {0, 0, 0, 0}};")
lines.append("")
lines.append("static const char* const plant_display_names[] = {")
for name, shown in project.get("display_names", {}).items():
    lines.append("    %s, %s," % (c_text(name), c_text(shown)))
lines.append("    0};")
lines.append("static const char* const plant_stream_attributes[] = {%s0};" %
             "".join(c_text(n) + ", " for n in project.get("stream_attributes", [])))
lines.append("static const char* const plant_sizer_templates[] = {")
for t in project.get("sizer_templates", []):
    lines.append("    %s, %s, %s," % (c_text(t["category"]), c_text(t["type"]), c_text(t["code"])))
lines.append("    0};")
with open(os.path.join(here, "plant_data.h"), "w", encoding="utf-8") as f:
    f.write("\n".join(lines) + "\n")
