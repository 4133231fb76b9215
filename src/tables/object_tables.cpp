#include "tables/object_tables.h"

#include <optional>
#include <string>
#include <vector>

#include "base/ascii_fold.h"
#include "host/object_store.h"
#include "tables/attribute_name_facts.h"
#include "tables/display_name.h"
#include "tables/message_sections.h"
#include "tables/row_plan.h"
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

// The rows of a table go to the file in pieces of about this size.
constexpr std::size_t kRowsPiece = std::size_t{1} << 16;

enum class Mode { kNormal, kProcess, kSizing };

Mode mode_of(std::string_view label) {
  if (label == "Process Data") return Mode::kProcess;
  if (label == "Sizing Data") return Mode::kSizing;
  return Mode::kNormal;
}

// What one call shares between its objects: the template texts, which stay
// as they are for the call, and the inputs that every row consults.
struct TableWriter {
  TableWriter(ReportOutput& out, std::string_view storeName, CReportTemplate& t, int links,
              const host::List* excluded)
      : file(out),
        store(storeName),
        makeLinks(links),
        excludedNames(excluded),
        objNameLine(t.ObjNameLine()),
        tableHead(t.TableHead()),
        tableEnd(t.TableEnd()),
        rowPlan(t.TableRow()),
        linkLine(t.ValueLinkLine()),
        messages(t) {
    if (!out.open_piece()) rows.reserve(kRowsPiece + kRowsPiece / 8);
  }

  ReportOutput& file;
  std::string_view store;
  int makeLinks;
  const host::List* excludedNames;
  std::string_view objNameLine, tableHead, tableEnd;
  RowPlan rowPlan;
  // The rows not yet written, and the value, unit and value cell of the
  // attribute of the row being filled, for the rows that need their own
  // copies; their room is kept from row to row.
  std::string rows, value, unitText, cell;
  // The value and unit of the row being filled, as the row filters left them.
  std::string_view shown, unit;
  LinkLine linkLine;
  MessageSections messages;
};

// The attributes of one object in the store's order by name, as views. In
// the sizing mode they view the host lists that the sizing filter narrowed,
// which live as long as the record.
struct Attributes {
  std::vector<host::AttributeView> views;
  // The facts of each attribute's name, position by position.
  std::vector<const AttributeNameFacts*> facts;
  host::List* names = nullptr;
  host::List* values = nullptr;
  Attributes() = default;
  Attributes(const Attributes&) = delete;
  Attributes& operator=(const Attributes&) = delete;
  ~Attributes() {
    host::list2_delete(names);
    host::list2_delete(values);
  }
  std::size_t size() const { return views.size(); }
  const host::AttributeView& operator[](std::size_t pos) const { return views[pos]; }
  const AttributeNameFacts& facts_at(std::size_t pos) const { return *facts[pos]; }
};

void view_attributes(Attributes& attributes, std::string_view store, const std::string& objectName,
                     Mode mode) {
  if (mode != Mode::kSizing) {
    host::lo_view_attributes_sorted(store, objectName, attributes.views);
    return;
  }
  host::lo_load_list2_all_sorted(store, objectName, &attributes.names, &attributes.values);
  rep_gen_sizing_filter(attributes.names, attributes.values, objectName);
  const int count = host::list2_length(attributes.names);
  attributes.views.reserve(static_cast<std::size_t>(count));
  for (int pos = 0; pos < count; ++pos) {
    // A value that is missing counts as empty.
    const char* value = host::list2_get_item(attributes.values, pos, nullptr);
    attributes.views.push_back({host::list2_get_item(attributes.names, pos, nullptr),
                                value ? std::string_view(value) : std::string_view()});
  }
}

// The attributes and the facts of their names, looked up once for the walks
// that follow.
void load_attributes(Attributes& attributes, std::string_view store, const std::string& objectName,
                     Mode mode) {
  view_attributes(attributes, store, objectName, mode);
  attribute_name_facts_of(attributes.views, attributes.facts);
}

// The position of the object's "item model" attribute, or the number of
// attributes when it has none. Of names equal but for letter case the last
// in name order counts.
std::size_t item_model_position(const Attributes& attributes) {
  for (std::size_t pos = attributes.size(); pos-- > 0;)
    if (host::fold_equal(attributes[pos].name, "item model")) return pos;
  return attributes.size();
}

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

// The row filters: what the name decides, the exclusion list, and the
// value's part of TavUtilTrimValue, which leaves the value (cut to kValueCut
// characters) in w.shown and its unit in w.unit. Both view the value where
// it stands, except for a stream connection's value of several lines, whose
// line feeds become commas in w.value.
bool row_is_shown(TableWriter& w, const host::AttributeView& a, const AttributeNameFacts& facts) {
  if (facts.passedOver) return false;
  if (w.excludedNames && host::list2_member(w.excludedNames, a.name)) return false;
  const std::string_view cut = a.value.substr(0, kValueCut);
  if (const std::optional<TrimmedView> trimmed = trim_view_as(facts.shape, cut)) {
    w.shown = trimmed->value;
    w.unit = trimmed->unit;
    return trimmed->shown != 0;
  }
  w.value.assign(cut);
  const bool shown = trim_value_as(facts.shape, w.value, w.unitText) != 0;
  w.shown = w.value;
  w.unit = w.unitText;
  return shown;
}

void flush_rows(TableWriter& w) {
  w.file.write_text(w.rows);
  w.rows.clear();
}

// A copy of TableRow with its first "_PROP_" replaced by the attribute's
// shown name, then the first "_VALUE_" and the first "_UNIT_" of the text as
// it then stands by the cells, and a line feed, at the end of the rows not
// yet written.
// An output that fills pieces of its own takes the row in place.
template <class ValueCell, class UnitCell>
void write_row(TableWriter& w, const AttributeNameFacts& facts, ValueCell valueCell,
               UnitCell unitCell) {
  std::string* piece = w.file.open_piece();
  std::string& rows = piece ? *piece : w.rows;
  w.rowPlan.append_row(rows, facts.shown, facts.shownJoins, valueCell, unitCell);
  rows.push_back('\n');
  if (piece)
    w.file.piece_grown();
  else if (rows.size() >= kRowsPiece)
    flush_rows(w);
}

// A cell that is the text as it stands.
auto cell_of(std::string_view text) {
  return [text] { return text; };
}

void write_item_model_row(TableWriter& w, const Attributes& attributes, std::size_t pos) {
  if (pos >= attributes.size() || attributes[pos].name.empty()) return;
  const AttributeNameFacts& facts = attributes.facts_at(pos);
  if (!row_is_shown(w, attributes[pos], facts)) return;
  const std::string_view value = without_trailing_blanks(w.shown);
  write_row(w, facts, cell_of(value), cell_of(w.unit));
}

void write_stream_rows(TableWriter& w, const Attributes& attributes, std::size_t itemModelPos) {
  for (std::size_t pos = 0; pos < attributes.size(); ++pos) {
    if (pos == itemModelPos || attributes[pos].name.empty()) continue;
    const AttributeNameFacts& facts = attributes.facts_at(pos);
    if (!facts.stream || !row_is_shown(w, attributes[pos], facts)) continue;
    const std::string_view value = without_trailing_blanks(w.shown);
    auto valueCell = [&]() -> std::string_view {
      if (!stream_value_makes_links(w.linkLine, w.makeLinks, w.store, value))
        return display_name_view(value, w.cell);
      w.cell = w.linkLine.link_cell(value);
      return w.cell;
    };
    write_row(w, facts, valueCell, cell_of(w.unit));
  }
}

void write_ordinary_rows(TableWriter& w, const Attributes& attributes, std::size_t itemModelPos,
                         std::string_view label) {
  const std::string* labelUnits = profile_units_of(label);
  for (std::size_t pos = 0; pos < attributes.size(); ++pos) {
    if (pos == itemModelPos) continue;
    const AttributeNameFacts& facts = attributes.facts_at(pos);
    if (facts.stream || facts.described || !row_is_shown(w, attributes[pos], facts)) continue;
    if (facts.message) {
      w.messages.add_message(*facts.message, facts.shown, std::string(w.shown), w.unit);
      continue;
    }
    const std::string_view value = without_trailing_blanks(w.shown);
    auto valueCell = [&]() -> std::string_view {
      if (!ordinary_value_makes_links(w.linkLine, w.makeLinks, w.store, value))
        return display_name_view(value, w.cell).substr(0, kCellCut);
      w.cell = w.linkLine.link_cell(value);
      return w.cell;
    };
    auto unitCell = [&] {
      if (facts.stageUnits) remember_stage_units(facts.shown, value);
      return choose_unit_cell(labelUnits, value, w.unit);
    };
    write_row(w, facts, valueCell, unitCell);
  }
}

void write_object(TableWriter& w, const std::string& objectName, const std::string& label,
                  host::List* doneObjects) {
  const Mode mode = mode_of(label);
  w.file.write_line(mode == Mode::kNormal ? object_heading(w.objNameLine, objectName, label)
                                          : std::string());
  w.file.write_line(w.tableHead);

  host::_ov_ld_31(w.store);
  Attributes attributes;
  load_attributes(attributes, w.store, objectName, mode);
  const std::size_t itemModelPos = item_model_position(attributes);

  w.messages.clear();
  write_item_model_row(w, attributes, itemModelPos);
  write_stream_rows(w, attributes, itemModelPos);
  write_ordinary_rows(w, attributes, itemModelPos, label);
  flush_rows(w);
  w.file.write_line(w.tableEnd);
  w.messages.write(w.file);
  host::list2_append_to_end(doneObjects, objectName, 0);
}

}  // namespace

int rep_gen_object_tables(ReportOutput& file, std::string_view storeName,
                          const host::List* objectNames, CReportTemplate& reportTemplate,
                          int makeLinks, const host::List* excludedNames,
                          const host::List* labels, host::List* doneObjects) {
  TableWriter writer(file, storeName, reportTemplate, makeLinks, excludedNames);
  const int count = objectNames ? host::list2_length(objectNames) : 0;
  for (int i = 0; i < count; ++i) {
    const char* entry = host::list2_get_item(objectNames, i, nullptr);
    if (!entry || !*entry || host::list2_member(doneObjects, entry)) continue;
    // A copy: the entry may not outlive changes to the lists.
    const std::string objectName = entry;
    write_object(writer, objectName, object_label(labels, i, objectName), doneObjects);
  }
  return 1;
}

}  // namespace repgen
