#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/short_bytes.h"

namespace host {
namespace {

// At every length the word tests cover and past it, with the byte looked for
// at each place or nowhere, and bytes beside the text that would be found
// if a word reached past its end: holds_byte answers as memchr does, and
// find_byte, from every place, as find does.
TEST(ShortBytes, HoldsAndFindsBytesAsMemchr) {
  for (const char sought : {'\0', '<', '_', '\n', ',', '\x80', '\xff'}) {
    const char other = sought == 'a' ? 'b' : 'a';
    for (std::size_t length = 0; length <= 40; ++length) {
      for (std::size_t at = 0; at <= length; ++at) {  // at == length: nowhere
        std::string room(length + 16, sought);  // the sought byte all around
        std::string_view text(room.data() + 8, length);
        for (std::size_t i = 0; i < length; ++i) room[8 + i] = i == at ? sought : other;
        // Neighbours one below and above the byte, which a borrow could
        // take for it.
        if (length > 2 && at != 1) room[8 + 1] = static_cast<char>(sought + 1);
        if (length > 3 && at != 2) room[8 + 2] = static_cast<char>(sought - 1);
        const bool want = std::memchr(text.data(), static_cast<unsigned char>(sought), length);
        ASSERT_EQ(holds_byte(text, sought), want)
            << "byte " << int(sought) << " length " << length << " at " << at;
        for (std::size_t from = 0; from <= length + 1; ++from)
          ASSERT_EQ(find_byte(text, sought, from), text.find(sought, from))
              << "byte " << int(sought) << " length " << length << " at " << at << " from "
              << from;
      }
    }
  }
}

// Every length up to well past the word copies: the bytes copied, and not one
// beside them touched.
TEST(ShortBytes, CopyBytesCopiesTheTextAlone) {
  std::string source;
  for (int i = 0; i < 100; ++i) source += static_cast<char>('!' + i % 90);
  for (std::size_t length = 0; length <= source.size(); ++length) {
    std::string room(length + 2, '#');
    copy_bytes(room.data() + 1, std::string_view(source.data(), length));
    ASSERT_EQ(room, "#" + source.substr(0, length) + "#") << "length " << length;
  }
}

}  // namespace
}  // namespace host
