// Row text: a table's rows written one after another into text of their
// own. The room past the rows written is kept from row to row and never
// cleared for a row, so that a row is copied straight into it; the rows go
// to the report in one piece when the table ends.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace repgen {

class RowText {
public:
  // The rows written so far.
  std::string_view text() const { return std::string_view(text_.data(), size_); }
  std::size_t size() const { return size_; }

  // At least n bytes to write at the end of the rows; what they hold is
  // unspecified. Valid until the next call that changes the text.
  char* room(std::size_t n) {
    if (text_.size() - size_ < n) grow(n);
    return text_.data() + size_;
  }
  // The rows grew by the first n bytes of room().
  void grew(std::size_t n) { size_ += n; }

  // Calls append(std::string&) with an empty text of its own, for a row
  // made by other means, and adds what it leaves there to the rows.
  template <class Append>
  void append_with(Append append) {
    made_.clear();
    append(made_);
    copy_bytes_to(room(made_.size()), made_);
    grew(made_.size());
  }

  // No rows; the room stays.
  void clear() { size_ = 0; }

private:
  // Room is made in steps at least this large, so that most rows find it
  // made.
  static constexpr std::size_t kStep = 4096;
  void grow(std::size_t n) { text_.resize(size_ + n + kStep); }

  static void copy_bytes_to(char* to, std::string_view text) {
    if (!text.empty()) std::memcpy(to, text.data(), text.size());
  }

  std::string text_;      // the rows, then room
  std::string made_;      // room for a row made by other means
  std::size_t size_ = 0;  // the rows' bytes
};

}  // namespace repgen
