// CReportTemplate: a parsed report template.
//
// The record holds the template's path and 35 text slots in record order.
// rep_gen_read_template fills the slots with whole template lines (each
// keeping its own line end) or, for the four table slots, concatenations of
// whole lines. Every slot starts unassigned; an accessor returns "" for a
// slot the template did not fill, never a null text.
//
// The record owns its texts. A reference from an accessor stays valid until
// that slot is assigned again or the record is destroyed; readers copy the
// text before they change it. One record serves one report call.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/host_strings.h"

namespace repgen {

class CReportTemplate {
public:
  enum Slot {
    kObjNameLine,
    kIntlNameLine,
    kItemNameLine,
    kDisplayNameLine,
    kItemCodeLine,
    kSourceLine,
    kScenarioLine,
    kTableHead,
    kTableRow,
    kTableEnd,
    kValueLinkLine,
    kWarnStartLine,
    kWarnBodyLine,
    kWarnEndLine,
    kErrorStartLine,
    kErrorBodyLine,
    kErrorEndLine,
    kNoteStartLine,
    kNoteBodyLine,
    kNoteEndLine,
    kSizeNoteStartLine,
    kSizeNoteBodyLine,
    kSizeNoteEndLine,
    kSizeCalcStartLine,
    kSizeCalcBodyLine,
    kSizeCalcEndLine,
    kToItemLine,
    kTargetTableLine,
    kPrStartLine,
    kPrEndLine,
    kItEndLine,
    kProcSizeDestLine,
    kNoDataLine,
    kAppendixHeaderLine,
    kTrailer,
    kSlotCount
  };

  // path may be null: the record then has no path and cannot be parsed.
  explicit CReportTemplate(const char* templatePath) : TemplatePath(templatePath) {}
  CReportTemplate(const CReportTemplate&) = delete;
  CReportTemplate& operator=(const CReportTemplate&) = delete;

  host::CovString TemplatePath;

  // The slot itself, for the parser.
  host::CovString& slot(Slot s) {
    filledFrom_ = 0;
    return slots_[s];
  }
  const host::CovString& slot(Slot s) const { return slots_[s]; }
  // The slot's text; an unassigned slot is set to the empty text first.
  const std::string& text(Slot s) {
    if (!slots_[s].Assigned()) {
      filledFrom_ = 0;
      slots_[s] = std::string_view();
    }
    return slots_[s].Str();
  }
  // For the parser: the number of the parse whose slots the record holds,
  // untouched since it filled them, or 0. Every change of a slot clears it.
  std::uint64_t filled_from() const { return filledFrom_; }
  void set_filled_from(std::uint64_t parse) { filledFrom_ = parse; }
  // The slot's name as written in this header ("ObjNameLine").
  static const char* slot_name(Slot s);

  const std::string& ObjNameLine() { return text(kObjNameLine); }
  const std::string& IntlNameLine() { return text(kIntlNameLine); }
  const std::string& ItemNameLine() { return text(kItemNameLine); }
  const std::string& DisplayNameLine() { return text(kDisplayNameLine); }
  const std::string& ItemCodeLine() { return text(kItemCodeLine); }
  const std::string& SourceLine() { return text(kSourceLine); }
  const std::string& ScenarioLine() { return text(kScenarioLine); }
  const std::string& TableHead() { return text(kTableHead); }
  const std::string& TableRow() { return text(kTableRow); }
  const std::string& TableEnd() { return text(kTableEnd); }
  const std::string& ValueLinkLine() { return text(kValueLinkLine); }
  const std::string& WarnStartLine() { return text(kWarnStartLine); }
  const std::string& WarnBodyLine() { return text(kWarnBodyLine); }
  const std::string& WarnEndLine() { return text(kWarnEndLine); }
  const std::string& ErrorStartLine() { return text(kErrorStartLine); }
  const std::string& ErrorBodyLine() { return text(kErrorBodyLine); }
  const std::string& ErrorEndLine() { return text(kErrorEndLine); }
  const std::string& NoteStartLine() { return text(kNoteStartLine); }
  const std::string& NoteBodyLine() { return text(kNoteBodyLine); }
  const std::string& NoteEndLine() { return text(kNoteEndLine); }
  const std::string& SizeNoteStartLine() { return text(kSizeNoteStartLine); }
  const std::string& SizeNoteBodyLine() { return text(kSizeNoteBodyLine); }
  const std::string& SizeNoteEndLine() { return text(kSizeNoteEndLine); }
  const std::string& SizeCalcStartLine() { return text(kSizeCalcStartLine); }
  const std::string& SizeCalcBodyLine() { return text(kSizeCalcBodyLine); }
  const std::string& SizeCalcEndLine() { return text(kSizeCalcEndLine); }
  const std::string& ToItemLine() { return text(kToItemLine); }
  const std::string& TargetTableLine() { return text(kTargetTableLine); }
  const std::string& PrStartLine() { return text(kPrStartLine); }
  const std::string& PrEndLine() { return text(kPrEndLine); }
  const std::string& ItEndLine() { return text(kItEndLine); }
  const std::string& ProcSizeDestLine() { return text(kProcSizeDestLine); }
  const std::string& NoDataLine() { return text(kNoDataLine); }
  const std::string& AppendixHeaderLine() { return text(kAppendixHeaderLine); }
  const std::string& Trailer() { return text(kTrailer); }

private:
  std::array<host::CovString, kSlotCount> slots_;
  std::uint64_t filledFrom_ = 0;
};

}  // namespace repgen
