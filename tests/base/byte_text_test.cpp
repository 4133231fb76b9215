/*
 * Checks that base64 encoding and decoding undo each other, that malformed base64 is refused, and
 * that bytes come out as hex in either letter case.
 */
#include "base/byte_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// RFC 4648's test vectors, and bytes of every value.
TEST(ByteText, Base64BothWaysAndHex) {
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& [bytes, text] : vectors) {
    EXPECT_EQ(host::to_base64(bytes), text);
    EXPECT_EQ(host::from_base64(text), bytes);
  }
  std::string every;
  for (int i = 0; i < 256; ++i) every += static_cast<char>(i);
  EXPECT_EQ(host::from_base64(host::to_base64(every)), every);
  // A character outside the alphabet, even a blank between valid ones, gives no value at all
  // rather than the bytes decoded before it.
  EXPECT_EQ(host::from_base64("Zm9v!"), std::nullopt);
  EXPECT_EQ(host::from_base64("Zm 9v"), std::nullopt);

  EXPECT_EQ(host::to_hex("\x0a\x1f\xff"), "0a1fff");
  EXPECT_EQ(host::to_hex("\x0a\x1f\xff", true), "0A1FFF");
  EXPECT_EQ(host::to_hex(""), "");
}

}  // namespace
