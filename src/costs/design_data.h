// CDesignData: the design records of one item, found in the design data file
// "BPROJID" (current directory) by the item's reference number, and written
// as a Parameter/Value/Units table.
//
// The file is read in binary mode and each line whole, whatever its length.
// The line end (LF, or CR LF) belongs to the line's last field; fields 4, 5
// and 7 keep it when they end the line, and lose it to the trimming when the
// table is written. The file itself is read once for each state it is in
// (see design_data_index.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace repgen {

// One kept line of the design data file; texts as read, untrimmed.
struct DesignRecord {
  std::string parameter;  // field 4
  std::string value;      // field 5
  std::string units;      // field 7
  int variant = 0;        // field 1 read as an integer, remainder of division by 10
  DesignRecord* next = nullptr;
};

// A record's texts as its table row shows them: each trimmed of white space
// at both ends, and units that read "TITLE" in any letter case shown as
// nothing. They view the record.
struct DesignRowTexts {
  std::string_view parameter;
  std::string_view value;
  std::string_view units;
};
DesignRowTexts shown_design_texts(const DesignRecord& record);

// Owns its records. The list holds the item's variant-1 lines when it has
// any, otherwise its variant-0 lines, in file order.
class CDesignData {
public:
  // Stores the name and loads the item's records at once.
  explicit CDesignData(std::string_view itemName);
  virtual ~CDesignData();
  CDesignData(const CDesignData&) = delete;
  CDesignData& operator=(const CDesignData&) = delete;

  // Replaces the list with the item's records. 1 when the file was read to
  // its end (with or without lines of the item); 0, with an empty list, when
  // the store "proj" cannot be opened, the item has no reference number, or
  // the file cannot be opened or read.
  int Load();
  int HasData() const { return records != nullptr; }
  // The whole table, ending in a line feed.
  std::string GetHtmlTable() const;
  // Field n (from 1; below 1 counts as 1) of a line whose fields are separated
  // by "|"; empty when the line has fewer fields.
  static void GetField(std::string_view line, int n, std::string& out);

  std::string itemName;
  // The first record; the others follow by their links.
  DesignRecord* records = nullptr;

private:
  void FreeRecords();
  std::vector<DesignRecord> storage_;  // the records themselves
};

}  // namespace repgen
