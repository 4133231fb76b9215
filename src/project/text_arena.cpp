#include "project/text_arena.h"

#include <cstring>

namespace host {

std::string_view TextArena::add_unsearched(std::string_view text) {
  if (text.empty()) return std::string_view();
  if (text.size() > left_) {
    // A long text gets a block of its own, so the current block's rest
    // stays in use for the short texts that follow.
    if (text.size() > kBlockSize / 4) {
      blocks_.push_back(std::make_unique_for_overwrite<char[]>(text.size()));
      std::memcpy(blocks_.back().get(), text.data(), text.size());
      return std::string_view(blocks_.back().get(), text.size());
    }
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
    next_ = blocks_.back().get();
    left_ = kBlockSize;
  }
  std::memcpy(next_, text.data(), text.size());
  std::string_view copy(next_, text.size());
  next_ += text.size();
  left_ -= text.size();
  return copy;
}

}  // namespace host
