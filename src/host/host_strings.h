// The host string class and string list.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// A text that tells "never assigned" from "empty".
class CovString {
public:
  CovString() = default;
  explicit CovString(const char* text);
  explicit CovString(std::string_view text) : text_(std::string(text)) {}
  CovString& operator=(std::string_view text);
  CovString& operator+=(std::string_view text);
  // Null when unassigned.
  const char* Text() const { return text_ ? text_->c_str() : nullptr; }
  bool Assigned() const { return text_.has_value(); }
  // The text, or "" when unassigned.
  const std::string& Str() const;
  // Position of the first occurrence, or -1 (always -1 when unassigned).
  int Find(std::string_view text) const;
  // ASCII letters only.
  void MakeUpper();
  void Clear() { text_.reset(); }

private:
  std::optional<std::string> text_;
};

// Base of the host's text lists.
class CDLList {
public:
  virtual ~CDLList() = default;
  int GetLength() const { return static_cast<int>(entries_.size()); }

protected:
  std::vector<std::string> entries_;
};

class CStrList : public CDLList {
public:
  // Adds the pieces of text between separators, in order, as they stand
  // (blanks kept, empty pieces included: "a,,b" adds "a", "" and "b"; "a,"
  // adds "a" and ""). The empty text adds nothing; an empty separator adds
  // text as one piece. Returns the number added.
  int AddTextList(std::string_view text, std::string_view separator);
  // Entry index, or null when there is none; valid until the list changes.
  const char* GetTextAt(int index, void* unused) const;
  virtual int Append(std::string_view text, long long value);
  // out = all entries joined by separator. Returns 1.
  int GetTextList(std::string& out, std::string_view separator) const;
};

}  // namespace host
