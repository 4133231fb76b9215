// CSummaryCosts: an item's summary-cost text parsed into cost categories,
// summed, and written as the cost table with a Subtotal row and a total line.
//
// The text's lines end in line feeds (a carriage return before one stays in
// the line); lines 1-3 are the first category's material, manpower and
// man-hours, lines 4-6 the second's, and so on without limit; the text after
// the last line feed is the total, shown as written. Values are shown as
// written and read as atof reads them only for the Subtotal row.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace repgen {

// The name of the cost category of that index (from 0); empty from the
// ninth on, which have none.
std::string_view cost_category_name(std::size_t index);

// Owns its category entries. One object serves one item: one Parse, then
// WriteHtmlTable.
class CSummaryCosts {
public:
  // One cost category; name is empty from the ninth category on.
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

  // The six fixed table texts; the currency back to empty.
  void SetTableStrings();
  // Fills the object from a summary-cost text and looks up the currency
  // symbol in the store "STD"; nothing at all for null or empty text.
  void Parse(const char* text);
  // Category line k (from 0) into entry, the entry of category k / 3 + 1.
  // Nothing for a null entry.
  void StoreLine(int k, std::string_view line, IndexName* entry);
  // The three column sums over all categories into subtotal, as "%.0f".
  void ComputeSubtotals();
  // The whole table, however many categories; never cut. The row texts'
  // markers are filled from the values, which are never searched for
  // markers themselves.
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
  void SetTotalLine(const char* text);  // setters take null as empty

  std::string total;
  IndexName subtotal;
  std::vector<IndexName*> categories;
  std::string tableHead, tableEnd, headerRow, itemRow, subtotalRow, totalLine;
  std::string currency;

private:
  // Room for the eight named categories' entries in one block; entries
  // beyond it, and any put into categories from outside, are freed one by
  // one.
  std::vector<IndexName> block_;
  bool InBlock(const IndexName* entry) const;
};

}  // namespace repgen
