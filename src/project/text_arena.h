// Storage for the texts of a loaded project: names and values are copied
// into large blocks once and handed out as views, so that a project of many
// thousand objects costs a few allocations instead of one per text.
//
// A view stays valid as long as the arena lives; the arena is not copyable.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace host {

class TextArena {
public:
  TextArena() = default;
  TextArena(const TextArena&) = delete;
  TextArena& operator=(const TextArena&) = delete;

  // A lasting copy of text, whose zero bytes, if any, the caller tells with
  // note_zero_byte: a reader that knows where they can come from saves
  // searching every text for one.
  std::string_view add_unsearched(std::string_view text);
  void note_zero_byte() { zeroByte_ = true; }
  // True once a text holding a zero byte was added: until then no text needs
  // to be searched for one.
  bool holds_zero_byte() const { return zeroByte_; }

private:
  bool zeroByte_ = false;
  static constexpr size_t kBlockSize = 1 << 20;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  size_t left_ = 0;
};

}  // namespace host
