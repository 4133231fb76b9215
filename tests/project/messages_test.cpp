/*
 * Checks where m_printf sends a text: to standard error with a line feed added, or unchanged to a
 * handler while one is set.
 */
#include "host/messages.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

TEST(Messages, DefaultGoesToStandardErrorWithALineFeed) {
  ::testing::internal::CaptureStderr();
  host::m_printf("Unable to open file. RG-301");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Unable to open file. RG-301\n");
}

TEST(Messages, AHandlerGetsEveryTextUntilItIsRemoved) {
  {
    testing_support::MessageCapture capture;
    host::m_printf("first");
    // The view covers six characters of a longer literal, so its length must be respected.
    host::m_printf(std::string_view("second, cut here", 6));
    host::m_printf("");
    EXPECT_EQ(capture.messages(), (std::vector<std::string>{"first", "second", ""}));
  }
  ::testing::internal::CaptureStderr();
  host::m_printf("back to the default");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "back to the default\n");
}

}  // namespace
