#include "tables/message_sections.h"

#include <algorithm>

#include "host/text_utils.h"
#include "tables/value_rules.h"
#include "template/marker.h"

namespace repgen {

namespace {

// Indexed by SectionText::Marker, so the order must match kProp, kValue.
constexpr std::array<std::string_view, 2> kMarkers = {"_PROP_", "_VALUE_"};

// The first position at which an occurrence of marker could begin that
// overlaps anything from position at on.
std::size_t overlap_start(std::size_t at, std::string_view marker) {
  // For the six characters of "_PROP_", at 10 gives 5: an occurrence starting there ends exactly
  // on 10. An at below 5 gives 0.
  return at >= marker.size() - 1 ? at - (marker.size() - 1) : 0;
}

}  // namespace

std::optional<MessageKind> classify_message(std::string_view name) {
  if (slot_is_warning(name)) return MessageKind::kWarning;
  if (slot_is_error(name)) return MessageKind::kError;
  if (slot_is_sizing_calc(name)) return MessageKind::kSizingCalc;
  if (slot_is_sizing_note(name)) return MessageKind::kSizingNote;
  if (slot_is_note(name)) return MessageKind::kNote;
  return std::nullopt;
}

void MessageSections::SectionText::clear() {
  text_.clear();
  from_ = {};
}

void MessageSections::SectionText::append(std::string_view piece) {
  const std::size_t end = text_.size();
  text_ += piece;
  for (std::size_t m = 0; m < kMarkers.size(); ++m)
    from_[m] = std::min(from_[m], overlap_start(end, kMarkers[m]));
}

void MessageSections::SectionText::replace_first(Marker marker, std::string_view value) {
  const std::string_view word = kMarkers[marker];
  const std::size_t at = text_.find(word, from_[marker]);
  if (at == std::string::npos) {
    // No occurrence anywhere; an append may make one at its seam.
    from_[marker] = text_.size();
    return;
  }
  put_value(text_, at, word.size(), value);
  // Everything from at on has changed.
  for (std::size_t m = 0; m < kMarkers.size(); ++m)
    from_[m] = std::min(from_[m], overlap_start(at, kMarkers[m]));
}

MessageSections::MessageSections(CReportTemplate& t) {
  auto fill = [this](MessageKind kind, std::string_view start, std::string_view body,
                     std::string_view end) {
    Section& s = sections_[static_cast<std::size_t>(kind)];
    s.start = start;
    s.body = body;
    s.end = end;
  };
  fill(MessageKind::kNote, t.NoteStartLine(), t.NoteBodyLine(), t.NoteEndLine());
  fill(MessageKind::kWarning, t.WarnStartLine(), t.WarnBodyLine(), t.WarnEndLine());
  fill(MessageKind::kError, t.ErrorStartLine(), t.ErrorBodyLine(), t.ErrorEndLine());
  fill(MessageKind::kSizingCalc, t.SizeCalcStartLine(), t.SizeCalcBodyLine(), t.SizeCalcEndLine());
  fill(MessageKind::kSizingNote, t.SizeNoteStartLine(), t.SizeNoteBodyLine(), t.SizeNoteEndLine());
}

void MessageSections::clear() {
  for (Section& s : sections_) {
    s.text.clear();
    s.used = false;
  }
}

void MessageSections::add_message(MessageKind kind, std::string_view name, std::string value,
                                  std::string_view unit) {
  Section& s = sections_[static_cast<std::size_t>(kind)];
  s.text.append(s.body);
  host::replace_newline_withstring(value, "<BR>");
  // The blank is added even for an empty unit: "5" becomes "5 ".
  value += ' ';
  value += unit;
  s.text.replace_first(SectionText::kProp, name);
  s.text.replace_first(SectionText::kValue, value);
  if (kind == MessageKind::kNote) s.text.append("\n");
  s.used = true;
}

void MessageSections::write(ReportOutput& file) const {
  for (const Section& s : sections_) {
    // The flag decides, not the text: a message whose body is empty still gets its section
    // written.
    if (!s.used) continue;
    file.write_line(s.start);
    file.write_line(s.text.str());
    file.write_line(s.end);
  }
}

}  // namespace repgen
