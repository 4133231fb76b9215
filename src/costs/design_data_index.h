// The design data file "BPROJID" indexed by reference number.
//
// A multi-item report asks for the design records of every item in turn; the
// file is read once for each state it is in and kept for the process, so that
// each item finds its lines without the file being read again. A file whose
// state has changed (another file, size, modification or change time) is
// read again at the next request.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace repgen {

// One line of the design data file as an item's record keeps it: fields 4, 5
// and 7 exactly as read (a field that ends the line holds the line end, LF or
// CR LF), as views of the index's copy of the file, and the variant of
// field 1.
struct DesignLine {
  std::string_view parameter;
  std::string_view value;
  std::string_view units;
  int variant = 0;
};

// Fields 1 to 14 of a design data line (fields[n] for field n; fields[0]
// unused), each as CDesignData::GetField gives it: the text after the
// (n-1)th "|" up to the next one or the end of the line, empty when the line
// has fewer bars. Views of line.
using DesignFields = std::array<std::string_view, 15>;
DesignFields split_design_fields(std::string_view line);

class DesignDataIndex {
public:
  // Indexes the whole text of a design data file. Lines end after each line
  // feed; a last line without one counts as well. A line of any length is one
  // line.
  explicit DesignDataIndex(std::string fileText);
  DesignDataIndex(const DesignDataIndex&) = delete;
  DesignDataIndex& operator=(const DesignDataIndex&) = delete;

  // The lines of the item whose reference number is ref, in file order, with
  // the variant rule applied: its variant-1 lines when it has any, otherwise
  // its variant-0 lines; lines of other variants never appear. Null when
  // there is none.
  const std::vector<DesignLine>* Find(int ref) const;

private:
  struct ItemLines {
    std::vector<DesignLine> lines;
    bool variant1 = false;
  };

  std::string text_;  // the lines view it
  std::unordered_map<int, ItemLines> byRef_;
};

// The index of "BPROJID" in the current directory, read anew only when the
// file's state differs from the one last read. Null when the file cannot be
// opened or read to its end. The index belongs to the process; the pointer
// stays valid until the next call. Like the rest of the process-wide report
// state, it is meant for one call at a time.
const DesignDataIndex* current_design_data_index();

}  // namespace repgen
