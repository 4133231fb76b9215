/*
 * Gives template slots their names for messages, by looking the slot's number up in a fixed array.
 */
#include "template/report_template.h"

namespace repgen {

namespace {

// Names in the order of the Slot enumeration.
constexpr const char* kSlotNames[CReportTemplate::kSlotCount] = {
    "ObjNameLine",       "IntlNameLine",     "ItemNameLine",       "DisplayNameLine",
    "ItemCodeLine",      "SourceLine",       "ScenarioLine",       "TableHead",
    "TableRow",          "TableEnd",         "ValueLinkLine",      "WarnStartLine",
    "WarnBodyLine",      "WarnEndLine",      "ErrorStartLine",     "ErrorBodyLine",
    "ErrorEndLine",      "NoteStartLine",    "NoteBodyLine",       "NoteEndLine",
    "SizeNoteStartLine", "SizeNoteBodyLine", "SizeNoteEndLine",    "SizeCalcStartLine",
    "SizeCalcBodyLine",  "SizeCalcEndLine",  "ToItemLine",         "TargetTableLine",
    "PrStartLine",       "PrEndLine",        "ItEndLine",          "ProcSizeDestLine",
    "NoDataLine",        "AppendixHeaderLine", "Trailer",
};

}  // namespace

// kSlotCount, which the parser's trace carries for lines that fill no slot, gets "" like any other
// number outside 0 to 34. kTableHead is 7 and gives "TableHead".
const char* CReportTemplate::slot_name(Slot s) {
  if (s < 0 || s >= kSlotCount) return "";
  return kSlotNames[s];
}

}  // namespace repgen
