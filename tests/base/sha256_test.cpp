/*
 * Checks SHA-256 against known digests, as base64 text and as raw bytes.
 */
#include "base/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Padding takes at least 9 bytes, so 55 bytes still fit one 64-byte block (55 + 1 + 8 = 64), 56
// need a second, and 64 fill one and leave the padding its own.
TEST(Sha256, KnownDigestsAcrossTheBlockEnds) {
  struct Case {
    std::string bytes;
    const char* base64;
  } cases[] = {
      {"", "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU="},
      {"abc", "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0="},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "JI1qYdIGOLjlwCaTDD5gOaM85Flk/yFn9uzt1BnbBsE="},
      {std::string(55, 'a'), "n0OQ+NMMLdkuyfCVtl4rmumwqSWlJY4kHJ8ekQ9zQxg="},
      {std::string(56, 'a'), "s1Q5pKxvCUi21vnjxq8PX1kM4g8b3nCQ73lwaG7Gc4o="},
      {std::string(64, 'a'), "/+BU/nrgy23GXDr5th1SCfQ5hR20PQulmXM33xVGaOs="},
      {std::string(1000, 'a'), "Qe3s5C1j6Nm/UVqbppMuHCDLyfWl0TRkWttdsblzfqM="},
  };
  for (const Case& c : cases) EXPECT_EQ(host::sha256_base64(c.bytes), c.base64) << c.bytes.size();
  const auto digest = host::sha256("abc");
  EXPECT_EQ(digest[0], 0xba);
  EXPECT_EQ(digest[31], 0xad);
}

}  // namespace
