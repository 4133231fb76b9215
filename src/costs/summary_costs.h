// CSummaryCosts: an item's summary-cost text parsed into cost categories,
// summed, and written as the cost table with a Subtotal row and a total line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace repgen {

class CSummaryCosts {
public:
  struct IndexName {
    int index = 0;
    std::string name;
    std::string material;
    std::string manpower;
    std::string manhours;
  };

  CSummaryCosts();
  ~CSummaryCosts();
  CSummaryCosts(const CSummaryCosts&) = delete;
  CSummaryCosts& operator=(const CSummaryCosts&) = delete;

  void SetTableStrings();
  // Fills the object from a summary-cost text; nothing for null or empty.
  void Parse(const char* text);
  void StoreLine(int k, std::string_view line, IndexName* entry);
  void ComputeSubtotals();
  // The whole table; never cut.
  std::string WriteHtmlTable() const;

  // Getters copy the text, zero-terminated, into dst (nothing for null dst);
  // dst must have room for the text and its zero.
  void GetTableHead(char* dst) const;
  void GetTableEnd(char* dst) const;
  void GetHeaderRow(char* dst) const;
  void GetItemRow(char* dst) const;
  void GetSubtotalRow(char* dst) const;
  void GetTotalLine(char* dst) const;
  void SetTableHead(const char* text);
  void SetTableEnd(const char* text);
  void SetHeaderRow(const char* text);
  void SetItemRow(const char* text);
  void SetSubtotalRow(const char* text);
  void SetTotalLine(const char* text);

  std::string total;
  IndexName subtotal;
  std::vector<IndexName*> categories;
  std::string tableHead, tableEnd, headerRow, itemRow, subtotalRow, totalLine;
  std::string currency;
};

}  // namespace repgen
