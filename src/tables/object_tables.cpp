#include "tables/object_tables.h"

#include <optional>
#include <string>

#include "base/short_bytes.h"
#include "host/object_store.h"
#include "host/store_use.h"
#include "tables/message_sections.h"
#include "tables/row_plan.h"
#include "tables/row_text.h"
#include "tables/stage_units.h"
#include "tables/table_rows.h"
#include "tables/value_links.h"
#include "tables/value_rules.h"
#include "template/marker.h"

namespace repgen {

namespace {

// The plan of a table row: the tables of a report share their template, so
// the plan is made again only when the row's text is another.
const RowPlan& row_plan_of(std::string_view tableRow) {
  static std::optional<RowPlan> kept;
  if (!kept || kept->table_row() != tableRow) kept.emplace(tableRow);
  return *kept;
}

// The rows' text, whose room the calls share: reports run one at a time
// (the library's lock), and a call hands all its rows to the file before it
// returns.
RowText& held_rows() {
  static RowText rows;
  return rows;
}

// What one call shares between its objects: the template texts, which stay
// as they are for the call, the inputs that every row consults, and room
// for the objects' attributes.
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
        rowPlan(row_plan_of(t.TableRow())),
        rows(held_rows()),
        linkLine(t.ValueLinkLine()),
        messages(t) {
    rows.clear();
  }
  // Rows held back when a row could not be finished reach the file, as rows
  // written straight to it would have.
  ~TableWriter() {
    try {
      file.write_text(rows.text());
    } catch (...) {
    }
  }
  TableWriter(const TableWriter&) = delete;
  TableWriter& operator=(const TableWriter&) = delete;

  ReportOutput& file;
  std::string_view store;
  int makeLinks;
  const host::List* excludedNames;
  std::string_view objNameLine, tableHead, tableEnd;
  const RowPlan& rowPlan;
  // The rows of the table being written, which go to the file as the table
  // ends or grows large.
  RowText& rows;
  // The value cell of the row being filled, for the rows that need their own
  // copy; its room is kept from row to row, like that of the row filters.
  std::string cell;
  RowScratch scratch;
  LinkLine linkLine;
  MessageSections messages;
  ObjectAttributes attributes;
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
  heading.reserve(line.size() + objectName.size() + label.size());
  std::size_t from = 0;
  for (std::size_t at; (at = line.find(kObjName, from)) != std::string_view::npos;
       from = at + kObjName.size()) {
    heading.append(line.substr(from, at - from));
    append_value(heading, objectName);
  }
  heading.append(line.substr(from));
  rep_gen_replace_marker(heading, "_OBJ_DISP_NAME_", label);
  return heading;
}

// The rows a table holds back before they go to the file.
constexpr std::size_t kHeldRows = std::size_t{1} << 15;

// Hands the table's rows written so far to the file.
void write_rows(TableWriter& w) {
  w.file.write_text(w.rows.text());
  w.rows.clear();
}

// A copy of TableRow with its first "_PROP_" replaced by the attribute's
// shown name, then the first "_VALUE_" and the first "_UNIT_" of the text as
// it then stands by the cells, and a line feed, after the table's rows.
template <class ValueCell, class UnitCell>
void write_row(TableWriter& w, const AttributeNameFacts& facts, ValueCell valueCell,
               UnitCell unitCell) {
  const RowPlan::Name name(facts.shown, facts.shownJoins, facts.shownTagFree);
  w.rowPlan.append_row(w.rows, name, valueCell, unitCell, true);
  if (w.rows.size() >= kHeldRows) write_rows(w);
}

// A cell that is the text as it stands.
auto cell_of(std::string_view text) {
  return [text] { return text; };
}

void write_stream_row(TableWriter& w, const TableRow& row) {
  auto valueCell = [&]() -> std::string_view {
    if (!stream_value_makes_links(w.linkLine, w.makeLinks, w.store, row.value))
      return plain_value_cell(row.kind, row.value, w.cell);
    w.cell = w.linkLine.link_cell(row.value);
    return w.cell;
  };
  write_row(w, row.facts, valueCell, cell_of(row.unit));
}

void write_ordinary_row(TableWriter& w, const TableRow& row, const std::string* labelUnits) {
  auto valueCell = [&]() -> std::string_view {
    if (!ordinary_value_makes_links(w.linkLine, w.makeLinks, w.store, row.value))
      return plain_value_cell(row.kind, row.value, w.cell);
    w.cell = w.linkLine.link_cell(row.value);
    return w.cell;
  };
  auto unitCell = [&] {
    if (row.facts.stageUnits) remember_stage_units(row.facts.shown, row.value);
    return choose_unit_cell(labelUnits, row.value, row.unit);
  };
  if (!w.rowPlan.joins_plain_rows() || !row.facts.shownJoins || !row.facts.shownTagFree) {
    write_row(w, row.facts, valueCell, unitCell);
    return;
  }
  // The plan asks for both cells, the value first.
  const std::string_view value = valueCell();
  const std::string_view unit = unitCell();
  if (host::holds_byte(value, '<') || host::holds_byte(value, '_') || host::holds_byte(unit, '<')) {
    write_row(w, row.facts, cell_of(value), cell_of(unit));
    return;
  }
  w.rowPlan.append_plain(w.rows, row.facts.shown, value, unit, true);
  if (w.rows.size() >= kHeldRows) write_rows(w);
}

void write_object(TableWriter& w, const std::string& objectName, const std::string& label,
                  host::List* doneObjects) {
  const TableMode mode = table_mode_of(label);
  w.file.write_line(mode == TableMode::kNormal ? object_heading(w.objNameLine, objectName, label)
                                               : std::string());
  w.file.write_line(w.tableHead);

  // Made available for each object and never released here: the store stays
  // in use for the reads of the rest of the report.
  host::make_store_available(w.store);
  ObjectAttributes& attributes = w.attributes;
  attributes.load(w.store, objectName, mode);
  const std::string* labelUnits = profile_units_of(label);

  w.messages.clear();
  for_each_table_row(attributes, w.excludedNames, w.scratch, [&](const TableRow& row) {
    switch (row.kind) {
      case RowKind::kItemModel:
        // The value unchanged: no display name, no link.
        write_row(w, row.facts, cell_of(row.value), cell_of(row.unit));
        break;
      case RowKind::kStream:
        write_stream_row(w, row);
        break;
      case RowKind::kOrdinary:
        write_ordinary_row(w, row, labelUnits);
        break;
      case RowKind::kMessage:
        w.messages.add_message(*row.facts.message, row.facts.shown, std::string(row.value),
                               row.unit);
        break;
    }
  });
  write_rows(w);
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
