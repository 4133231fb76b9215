// CDesignData: the design records of one item, found in the design data file
// "BPROJID" (current directory) by the item's reference number, and written
// as a Parameter/Value/Units table.
#pragma once

#include <string>
#include <string_view>

namespace repgen {

struct DesignRecord {
  std::string parameter;  // field 4
  std::string value;      // field 5
  std::string units;      // field 7
  int variant = 0;        // field 1 read as an integer, remainder of division by 10
  DesignRecord* next = nullptr;
};

class CDesignData {
public:
  // Stores the name and loads the item's records at once.
  explicit CDesignData(std::string_view itemName);
  virtual ~CDesignData();
  CDesignData(const CDesignData&) = delete;
  CDesignData& operator=(const CDesignData&) = delete;

  // 1 when the file was read to its end; 0 when the store "proj" cannot be
  // opened, the item has no reference number, or the file cannot be opened.
  int Load();
  int HasData() const { return records != nullptr; }
  std::string GetHtmlTable() const;
  // Field n (from 1; below 1 counts as 1) of a line whose fields are separated
  // by "|"; empty when the line has fewer fields.
  static void GetField(std::string_view line, int n, std::string& out);

  std::string itemName;
  DesignRecord* records = nullptr;
};

}  // namespace repgen
