"""A host for librepgen in Python, through ctypes only: object stores kept in
Python dictionaries, served to the reports through the host table of
<repgen/repgen_host.h>.

    from repgen_host import Library, MemoryHost
    lib = Library()                       # REPGEN_LIBRARY, else the usual search
    host = MemoryHost(stores={"proj": {"P-1": {"attributes": {"Type": "B-1"}}}})
    lib.use_host(host)
    lib.report_many(...)

Store, object and attribute names compare ignoring ASCII letter case, and an
object's attributes go to the reports in name order (bytes with ASCII letters
folded to lower case), as our JSON project host gives them. Texts are UTF-8.
"""
import ctypes
import ctypes.util
import os
import sys

HOST_VERSION = 1
HOST_FAILED = -1
PROGRAM_NAME, PROGRAM_VERSION, PROGRAM_BUILD, SYSTEM_CACHE_DIR = 1, 2, 3, 4

_c_text = ctypes.c_char_p
_sink = ctypes.c_void_p
_HAS_OBJECT = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, _c_text, _c_text)
_ATTRIBUTE_VALUE = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, _c_text, _c_text, _c_text, _sink)
_ATTRIBUTES = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, _c_text, _c_text, _sink)
_STORED_LIST = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, _c_text, _c_text, _sink)
_STORE = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, _c_text)
_RELEASE = ctypes.CFUNCTYPE(None, ctypes.c_void_p, _c_text)
_NAME_QUESTION = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, _c_text)
_NAME_TEXT = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, _c_text, _sink)
_KEY_TEXT = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_int, _sink)
_TWO_NAMES_TEXT = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, _c_text, _c_text, _sink)
_TEXT = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, _sink)
_MESSAGE = ctypes.CFUNCTYPE(None, ctypes.c_void_p, _c_text)
_GENERATION = ctypes.CFUNCTYPE(ctypes.c_ulonglong, ctypes.c_void_p)


class _HostTable(ctypes.Structure):
    _fields_ = [
        ("version", ctypes.c_int),
        ("size", ctypes.c_size_t),
        ("has_object", _HAS_OBJECT),
        ("attribute_value", _ATTRIBUTE_VALUE),
        ("attributes", _ATTRIBUTES),
        ("stored_list", _STORED_LIST),
        ("open_store", _STORE),
        ("release_store", _RELEASE),
        ("is_stream_attribute", _NAME_QUESTION),
        ("display_name", _NAME_TEXT),
        ("host_text", _KEY_TEXT),
        ("sizer_template_code", _TWO_NAMES_TEXT),
        ("local_time", _TEXT),
        ("message", _MESSAGE),
        ("generation", _GENERATION),
    ]


def _library_path():
    given = os.environ.get("REPGEN_LIBRARY")
    if given:
        return given
    found = ctypes.util.find_library("repgen")
    if found:
        return found
    return "librepgen.dll" if sys.platform == "win32" else "librepgen.so.1"


class Library:
    """librepgen, loaded from REPGEN_LIBRARY (a path) when set, else by the
    system's search for it."""

    def __init__(self, path=None):
        self.dll = ctypes.CDLL(path or _library_path())
        d = self.dll
        d.repgen_text_set.argtypes = [_sink, ctypes.c_char_p, ctypes.c_size_t]
        d.repgen_attribute_add.argtypes = [_sink, ctypes.c_char_p, ctypes.c_size_t,
                                           ctypes.c_char_p, ctypes.c_size_t]
        d.repgen_use_host.argtypes = [ctypes.POINTER(_HostTable), ctypes.c_void_p]
        d.repgen_host_last_error.restype = ctypes.c_char_p
        d.list2_create.restype = ctypes.c_void_p
        d.list2_append_to_end.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_longlong]
        d.list2_delete.argtypes = [ctypes.c_void_p]
        d.tav_gDone_obj_list_create.restype = ctypes.c_void_p
        d.rep_gen_html_report_many.argtypes = [ctypes.c_char_p, ctypes.c_void_p] + \
            [ctypes.c_char_p] * 3 + [ctypes.c_int] * 2 + [ctypes.c_char_p] * 4
        d.rep_gen_terminate_report.argtypes = [ctypes.c_char_p]
        self._host = None

    def use_host(self, host):
        """Installs host (a MemoryHost), or our JSON host again for None."""
        table = host.table(self) if host else None
        if not self.dll.repgen_use_host(ctypes.byref(table) if table else None, None):
            raise RuntimeError(self.dll.repgen_host_last_error().decode())
        self._host = host  # its calls must live as long as it is in force

    def report_many(self, item_store, items, process_store, sizing_store, path, append,
                    make_links, template, project, scenario, costs_dir):
        """rep_gen_html_report_many over the names of items; True when written."""
        enc = lambda t: t.encode() if isinstance(t, str) else t
        names = self.dll.list2_create()
        try:
            for item in items:
                self.dll.list2_append_to_end(names, enc(item), 0)
            return self.dll.rep_gen_html_report_many(
                enc(item_store), names, enc(process_store), enc(sizing_store), enc(path),
                int(append), int(make_links), enc(template), enc(project), enc(scenario),
                enc(costs_dir)) == 1
        finally:
            self.dll.list2_delete(names)

    def terminate_report(self, path):
        return self.dll.rep_gen_terminate_report(path.encode()) == 1

    def done_list_create(self):
        self.dll.tav_gDone_obj_list_create()

    def done_list_delete(self):
        self.dll.tav_gDone_obj_list_delete()


def _fold(name):
    return bytes(c + 32 if 65 <= c <= 90 else c for c in name)


class MemoryHost:
    """Stores kept in dictionaries: stores[store][object] = {"attributes":
    {name: value}, "list": [names]}. Values are texts (a unit on a second
    line after a line feed). display_names maps names to display names,
    stream_attributes names the stream-connection attributes (None: the
    library's built-in names), sizer_templates is a list of (category, type,
    code), and settings holds program_name, version, build and
    system_cache_dir (without settings, the library's defaults; with them, a
    key they lack is left out of the reports)."""

    def __init__(self, stores, display_names=None, stream_attributes=None,
                 sizer_templates=(), settings=None):
        self.stores = {}
        for store, objects in stores.items():
            kept = {}
            for name, obj in objects.items():
                attributes = [(k.encode(), v.encode()) for k, v in obj.get("attributes", {}).items()]
                attributes.sort(key=lambda a: (_fold(a[0]), a[0]))
                kept[_fold(name.encode())] = {
                    "attributes": attributes,
                    "by_name": {_fold(k): v for k, v in attributes},
                    "list": None if obj.get("list") is None else [e.encode() for e in obj["list"]],
                }
            self.stores[_fold(store.encode())] = kept
        self.display_names = {_fold(k.encode()): v.encode() for k, v in (display_names or {}).items()}
        self.stream_attributes = None if stream_attributes is None else \
            {_fold(n.encode()) for n in stream_attributes}
        self.sizer_templates = [(_fold(c.strip().encode()), _fold(t.strip().encode()), code.encode())
                                for c, t, code in sizer_templates]
        self.settings = {k: v.encode() for k, v in (settings or {}).items()}

    def _object(self, store, name):
        return self.stores.get(_fold(store), {}).get(_fold(name))

    def table(self, library):
        """The host table, its calls closures over this host and library."""
        d = library.dll

        def put(sink, text):
            return 1 if d.repgen_text_set(sink, text, len(text)) else HOST_FAILED

        def has_object(_, store, name):
            return 1 if self._object(store, name) is not None else 0

        def attribute_value(_, store, name, attribute, sink):
            o = self._object(store, name)
            value = o and o["by_name"].get(_fold(attribute))
            return 0 if value is None else put(sink, value)

        def attributes(_, store, name, sink):
            o = self._object(store, name)
            if o is None:
                return 0
            for key, value in o["attributes"]:
                if not d.repgen_attribute_add(sink, key, len(key), value, len(value)):
                    return HOST_FAILED
            return 1

        def stored_list(_, store, name, names):
            o = self._object(store, name)
            if o is None or o["list"] is None:
                return 0
            for entry in o["list"]:
                d.list2_append_to_end(names, entry, 0)
            return 1

        def is_stream_attribute(_, attribute):
            return 1 if _fold(attribute) in self.stream_attributes else 0

        def display_name(_, name, sink):
            shown = self.display_names.get(_fold(name))
            return 0 if shown is None else put(sink, shown)

        def host_text(_, key, sink):
            name = {PROGRAM_NAME: "program_name", PROGRAM_VERSION: "version",
                    PROGRAM_BUILD: "build", SYSTEM_CACHE_DIR: "system_cache_dir"}.get(key)
            value = self.settings.get(name)
            return 0 if value is None else put(sink, value)

        def sizer_template_code(_, category, kind, sink):
            c, t = _fold(category.strip()), _fold(kind.strip())
            for tc, tt, code in self.sizer_templates:
                if tc == c and tt == t:
                    return put(sink, code)
            return 0

        table = _HostTable()
        table.version = HOST_VERSION
        table.size = ctypes.sizeof(_HostTable)
        table.has_object = _HAS_OBJECT(has_object)
        table.attribute_value = _ATTRIBUTE_VALUE(attribute_value)
        table.attributes = _ATTRIBUTES(attributes)
        table.stored_list = _STORED_LIST(stored_list)
        if self.stream_attributes is not None:
            table.is_stream_attribute = _NAME_QUESTION(is_stream_attribute)
        table.display_name = _NAME_TEXT(display_name)
        if self.settings:
            table.host_text = _KEY_TEXT(host_text)
        table.sizer_template_code = _TWO_NAMES_TEXT(sizer_template_code)
        # The library copies the table but calls these: keep them alive.
        self._table = table
        return table
