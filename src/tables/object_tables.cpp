#include "tables/object_tables.h"

#include <string>

#include "host/object_store.h"
#include "report/display_name.h"
#include "report/report_state.h"
#include "tables/message_sections.h"
#include "tables/sizing_filter.h"
#include "tables/stage_units.h"
#include "tables/value_links.h"
#include "tables/value_rules.h"
#include "template/marker.h"

namespace repgen {

namespace {

// A value is copied from the store with at most this many characters.
constexpr std::size_t kValueCut = 6142;
// The value cell of an ordinary row that is no link holds at most this many.
constexpr std::size_t kCellCut = 254;
// Attribute names are wrapped into pieces of this width.
constexpr int kNameWidth = 48;

enum class Mode { kNormal, kProcess, kSizing };

Mode mode_of(std::string_view label) {
  if (label == "Process Data") return Mode::kProcess;
  if (label == "Sizing Data") return Mode::kSizing;
  return Mode::kNormal;
}

// What one call shares between its objects: the template texts, copied once,
// and the inputs that every row consults.
struct TableWriter {
  TableWriter(ReportOutput& out, std::string_view storeName, CReportTemplate& t, int links,
              const host::List* excluded)
      : file(out),
        store(storeName),
        makeLinks(links),
        excludedNames(excluded),
        objNameLine(t.ObjNameLine()),
        tableHead(t.TableHead()),
        tableRow(t.TableRow()),
        tableEnd(t.TableEnd()),
        linkLine(t.ValueLinkLine()),
        messages(t) {}

  ReportOutput& file;
  std::string_view store;
  int makeLinks;
  const host::List* excludedNames;
  std::string objNameLine, tableHead, tableRow, tableEnd;
  std::string row;  // the row being filled, its room kept from row to row
  LinkLine linkLine;
  MessageSections messages;
};

// The two attribute lists of one object, deleted when the object is done.
struct AttributeLists {
  host::List* names = nullptr;
  host::List* values = nullptr;
  AttributeLists() = default;
  AttributeLists(const AttributeLists&) = delete;
  AttributeLists& operator=(const AttributeLists&) = delete;
  ~AttributeLists() {
    host::list2_delete(names);
    host::list2_delete(values);
  }
  int length() const { return names ? host::list2_length(names) : 0; }
  const char* name(int pos) const {
    return names ? host::list2_get_item(names, pos, nullptr) : nullptr;
  }
  // The value at pos as copied from the store: missing counts as empty, and a
  // longer value keeps its first kValueCut characters.
  std::string value(int pos) const {
    const char* v = values ? host::list2_get_item(values, pos, nullptr) : nullptr;
    return v ? std::string(std::string_view(v).substr(0, kValueCut)) : std::string();
  }
};

// Entry i of labels, or the object name when there is none or it is empty.
std::string object_label(const host::List* labels, int i, std::string_view objectName) {
  const char* label = labels ? host::list2_get_item(labels, i, nullptr) : nullptr;
  return std::string(label && *label ? std::string_view(label) : objectName);
}

// ObjNameLine with every "_OBJ_NAME_" replaced by the object name (the
// inserted name is not searched again), then its first "_OBJ_DISP_NAME_" by
// the label.
std::string object_heading(std::string_view line, std::string_view objectName,
                           std::string_view label) {
  constexpr std::string_view kObjName = "_OBJ_NAME_";
  std::string heading;
  std::size_t from = 0;
  for (std::size_t at; (at = line.find(kObjName, from)) != std::string_view::npos;
       from = at + kObjName.size()) {
    heading.append(line.substr(from, at - from));
    heading.append(objectName);
  }
  heading.append(line.substr(from));
  rep_gen_replace_marker(heading, "_OBJ_DISP_NAME_", label);
  return heading;
}

// The row filters, in their order. TavUtilTrimValue may split value and fill
// unit on the way.
bool row_is_shown(const std::string& name, std::string& value, std::string& unit,
                  const host::List* excludedNames) {
  if (TavUtilTrimValue(name, value, unit) == 0) return false;
  if (excludedNames && host::list2_member(excludedNames, name)) return false;
  if (!name.empty() && name[0] == '_') return false;
  if (name.size() >= 2 && name[0] == 'C' && name[1] == 'p') return false;
  return true;
}

// Replaces marker in row by what cell gives; cell is asked only when the row
// holds the marker.
template <class Cell>
void fill_marker(std::string& row, std::string_view marker, Cell cell) {
  const std::size_t at = row.find(marker);
  if (at != std::string::npos) row.replace(at, marker.size(), cell());
}

// A copy of TableRow with its first "_PROP_" replaced by name, then the first
// "_VALUE_" and the first "_UNIT_" of the text as it then stands by the cells.
template <class ValueCell, class UnitCell>
void write_row(TableWriter& w, std::string_view name, ValueCell valueCell, UnitCell unitCell) {
  std::string& row = w.row;
  row.assign(w.tableRow);
  rep_gen_replace_marker(row, "_PROP_", name);
  fill_marker(row, "_VALUE_", valueCell);
  fill_marker(row, "_UNIT_", unitCell);
  row.push_back('\n');  // the row and its line feed in one write
  w.file.write_text(row);
}

// A cell that is the text as it stands.
auto cell_of(const std::string& text) {
  return [&text] { return std::string_view(text); };
}

std::string display_form(std::string_view value) {
  std::string display;
  rep_gen_display_name(value, display);
  return display;
}

void write_item_model_row(TableWriter& w, const AttributeLists& lists, int pos) {
  const char* stored = lists.name(pos);
  if (!stored || !*stored) return;
  std::string name = stored, value = lists.value(pos), unit;
  if (!row_is_shown(name, value, unit, w.excludedNames)) return;
  TavUtilTrimSlot(name, kNameWidth);
  trim_trailing_blanks(value);
  write_row(w, name, cell_of(value), cell_of(unit));
}

void write_stream_rows(TableWriter& w, const AttributeLists& lists, int itemModelPos) {
  for (int pos = lists.length() - 1; pos >= 0; --pos) {
    if (pos == itemModelPos) continue;
    const char* stored = lists.name(pos);
    if (!stored || !*stored || !host::vro_proc_is_stream(stored, 0)) continue;
    std::string name = stored, value = lists.value(pos), unit;
    if (!row_is_shown(name, value, unit, w.excludedNames)) continue;
    TavUtilTrimSlot(name, kNameWidth);
    trim_trailing_blanks(value);
    auto valueCell = [&] {
      if (stream_value_makes_links(w.linkLine, w.makeLinks, w.store, value))
        return w.linkLine.link_cell(value);
      return display_form(value);
    };
    write_row(w, name, valueCell, cell_of(unit));
  }
}

void write_ordinary_rows(TableWriter& w, const AttributeLists& lists, int itemModelPos,
                         std::string_view label) {
  const std::string* labelUnits = profile_units_of(label);
  for (int pos = lists.length() - 1; pos >= 0; --pos) {
    if (pos == itemModelPos) continue;
    const char* stored = lists.name(pos);
    if (!stored || host::vro_proc_is_stream(stored, 0)) continue;
    if (equals_ignore_case(stored, "Description") ||
        equals_ignore_case(stored, "COMPONENT FLOW RATES"))
      continue;
    std::string name = stored, value = lists.value(pos), unit;
    if (!row_is_shown(name, value, unit, w.excludedNames)) continue;
    TavUtilTrimSlot(name, kNameWidth);
    if (auto kind = classify_message(name)) {
      w.messages.add_message(*kind, name, std::move(value), unit);
      continue;
    }
    trim_trailing_blanks(value);
    auto valueCell = [&] {
      if (ordinary_value_makes_links(w.linkLine, w.makeLinks, w.store, value))
        return w.linkLine.link_cell(value);
      std::string display = display_form(value);
      if (display.size() > kCellCut) display.resize(kCellCut);
      return display;
    };
    auto unitCell = [&] {
      remember_stage_units(name, value);
      return choose_unit_cell(labelUnits, value, unit);
    };
    write_row(w, name, valueCell, unitCell);
  }
}

void write_object(TableWriter& w, const std::string& objectName, const std::string& label) {
  const Mode mode = mode_of(label);
  w.file.write_line(mode == Mode::kNormal ? object_heading(w.objNameLine, objectName, label)
                                          : std::string());
  w.file.write_line(w.tableHead);

  host::_ov_ld_31(w.store);
  AttributeLists lists;
  host::lo_load_list2_all_sorted(w.store, objectName, &lists.names, &lists.values);
  if (mode == Mode::kSizing) rep_gen_sizing_filter(lists.names, lists.values, objectName);
  // Reversed and then walked from the end: the store's order again.
  if (lists.names) host::list2_reverse(lists.names);
  if (lists.values) host::list2_reverse(lists.values);
  const int itemModelPos =
      lists.names ? host::list2_get_item_location(lists.names, "item model") : -1;

  w.messages.clear();
  write_item_model_row(w, lists, itemModelPos);
  write_stream_rows(w, lists, itemModelPos);
  write_ordinary_rows(w, lists, itemModelPos, label);
  w.file.write_line(w.tableEnd);
  w.messages.write(w.file);
  host::list2_append_to_end(done_obj_list(), objectName, 0);
}

}  // namespace

int rep_gen_object_tables(ReportOutput& file, std::string_view storeName,
                          const host::List* objectNames, CReportTemplate& reportTemplate,
                          int makeLinks, const host::List* excludedNames,
                          const host::List* labels) {
  TableWriter writer(file, storeName, reportTemplate, makeLinks, excludedNames);
  const int count = objectNames ? host::list2_length(objectNames) : 0;
  for (int i = 0; i < count; ++i) {
    const char* entry = host::list2_get_item(objectNames, i, nullptr);
    if (!entry || !*entry || host::list2_member(done_obj_list(), entry)) continue;
    // A copy: the entry may not outlive changes to the lists.
    const std::string objectName = entry;
    write_object(writer, objectName, object_label(labels, i, objectName));
  }
  return 1;
}

}  // namespace repgen
