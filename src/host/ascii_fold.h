// Comparing names with ASCII letter case ignored: every name lookup and list
// comparison of the host layer goes through these, so that "P-101" and
// "p-101" are one name everywhere. Bytes other than A-Z are compared as they
// stand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace host {

inline unsigned char fold_char(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

inline bool fold_equal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (fold_char(static_cast<unsigned char>(a[i])) != fold_char(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// <0, 0 or >0: byte order with ASCII letters folded to lower case.
inline int fold_compare(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;  // equal bytes fold alike
  for (; i < n; ++i) {
    const int ca = fold_char(static_cast<unsigned char>(a[i]));
    const int cb = fold_char(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca - cb;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Hash and equality for unordered containers keyed by names; both take any
// text (is_transparent), so a lookup needs no folded copy of the name.
struct FoldHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (char c : text) {
      h ^= fold_char(static_cast<unsigned char>(c));
      h *= 1099511628211ull;
    }
    return static_cast<size_t>(h);
  }
};

struct FoldEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return fold_equal(a, b); }
};

}  // namespace host
