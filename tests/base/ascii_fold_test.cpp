#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/ascii_fold.h"

namespace host {
namespace {

// Every byte folds in a word as it does alone, whatever its neighbours.
TEST(AsciiFold, WordsFoldEachByteAsAlone) {
  for (int c = 0; c < 256; ++c) {
    for (int neighbour : {0x00, 0x40, 0x41, 0x5a, 0x5b, 0x7f, 0x80, 0xc1, 0xff}) {
      std::string text(8, static_cast<char>(neighbour));
      text[static_cast<size_t>(c % 8)] = static_cast<char>(c);
      const std::uint64_t folded = fold_word(word_at(text, 0));
      for (size_t i = 0; i < 8; ++i)
        ASSERT_EQ(static_cast<unsigned char>(folded >> (8 * i)),
                  fold_char(static_cast<unsigned char>(text[i])))
            << "byte " << c << " beside " << neighbour;
    }
  }
}

// A word holds the bytes from its place on, lowest first, and zeros past the
// end of the text, at every length and place.
TEST(AsciiFold, WordsHoldTheBytesFromTheirPlace) {
  std::string text;
  for (int i = 0; i < 24; ++i) text += static_cast<char>(0x80 + 7 * i);
  for (size_t length = 0; length <= text.size(); ++length) {
    const std::string_view part(text.data(), length);
    for (size_t at = 0; at <= length; ++at) {
      std::uint64_t expected = 0;
      for (size_t i = 0; i < 8 && at + i < length; ++i)
        expected |= std::uint64_t{static_cast<unsigned char>(part[at + i])} << (8 * i);
      ASSERT_EQ(word_at(part, at), expected) << "length " << length << " at " << at;
    }
  }
}

// Names equal but for ASCII letter case are equal and hash alike, at every
// length; any other byte changed makes them differ.
TEST(AsciiFold, EqualityAndHashIgnoreAsciiCaseOnly) {
  std::mt19937 random(3);
  const std::string alphabet = "aZzA-_09 \x80\xc3\xa9@[`{";
  for (int length = 0; length <= 40; ++length) {
    for (int round = 0; round < 50; ++round) {
      std::string a;
      for (int i = 0; i < length; ++i) a += alphabet[random() % alphabet.size()];
      std::string b = a;
      for (char& c : b)
        if (c >= 'a' && c <= 'z' && random() % 2) c = static_cast<char>(c - 'a' + 'A');
      EXPECT_TRUE(fold_equal(a, b)) << a << " / " << b;
      EXPECT_EQ(FoldHash()(a), FoldHash()(b)) << a << " / " << b;
      if (length == 0) continue;
      std::string c = a;
      const size_t at = random() % c.size();
      c[at] = c[at] == '@' ? '`' : '@';  // '@' and '`' differ by the case bit
      EXPECT_FALSE(fold_equal(a, c)) << a << " / " << c;
      EXPECT_FALSE(fold_equal(a, a + "x"));
    }
  }
}

TEST(AsciiFold, FindIgnoresLetterCaseFromWhereItIsAsked) {
  constexpr auto npos = std::string_view::npos;
  struct Case {
    std::string_view text, word;
    size_t from, at;
  } cases[] = {
      {"<p><TABLE x>", "<table", 0, 3}, {"<table><Table>", "<table", 1, 7},
      {"<tabl", "<table", 0, npos},     {"abc", "", 3, 3},
      {"abc", "c", 4, npos},            {"a`b", "@", 0, npos},
  };
  for (const Case& c : cases) EXPECT_EQ(fold_find(c.text, c.word, c.from), c.at) << c.text;
}

}  // namespace
}  // namespace host
