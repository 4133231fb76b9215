// Message sections: the warnings, errors, notes, sizing notes and sizing
// calculations that a calculation left on an object. They are kept out of the
// object's attribute table, collected per kind while its rows are written,
// and written after the table, one section per kind, each framed by the
// kind's start and end lines of the template.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "template/report_output.h"
#include "template/report_template.h"

namespace repgen {

// The kinds, in the order in which their sections are written.
enum class MessageKind { kNote, kWarning, kError, kSizingCalc, kSizingNote };

// The kind of a message name (as TavUtilTrimSlot left it), tested in the
// order warning, error, sizing calculation, sizing note, note; none for an
// ordinary attribute.
std::optional<MessageKind> classify_message(std::string_view name);

// The five sections of one object at a time. Built once per table call: it
// views the template's fifteen message slots, which must stay as they are
// while the sections are used.
class MessageSections {
public:
  explicit MessageSections(CReportTemplate& reportTemplate);

  // Empties every section; called at the start of each object.
  void clear();
  // Appends the kind's body with "_PROP_" and "_VALUE_" filled: the first of
  // each in the whole section text, by name and by value (line feeds turned
  // into "<BR>"), one blank and unit. A note also gets a line feed.
  void add_message(MessageKind kind, std::string_view name, std::string value,
                   std::string_view unit);
  // Each section that has a message, in kind order, as its start line, its
  // text and its end line, each followed by a line feed.
  void write(ReportOutput& file) const;

private:
  // A text that grows by appended bodies and has its first "_PROP_" or
  // "_VALUE_" replaced. For each marker it keeps a position before which the
  // marker cannot begin, so that a search reads only what changed since the
  // last one: a section costs time linear in its length.
  class SectionText {
  public:
    enum Marker { kProp, kValue };
    void clear();
    void append(std::string_view piece);
    void replace_first(Marker marker, std::string_view value);
    const std::string& str() const { return text_; }

  private:
    std::string text_;
    std::array<std::size_t, 2> from_{};
  };

  struct Section {
    std::string_view start, body, end;
    SectionText text;
    bool used = false;
  };

  std::array<Section, 5> sections_;
};

}  // namespace repgen
