// A host that answers badly: each bad answer fails the report cleanly, with
// 0, one message, the files as they were before the call and the
// done-object list as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "forwarding_host.h"
#include "plant_run.h"
#include "repgen/repgen_host.h"

namespace {

using testing_support::ForwardingHost;
using testing_support::PlantRun;

// One way for a host to answer badly: what names the case in a failed check, spoil puts the bad
// answer into a fresh ForwardingHost, and message is the exact text expected, as the one message
// of the call.
struct BadAnswer {
  const char* what;
  std::function<void(ForwardingHost&)> spoil;
  const char* message;
};

const repgen_host& json() { return *repgen_json_host(); }

// The n-th call (from 1) of a kind answers badly; the others as the JSON
// host does.
std::vector<BadAnswer> bad_answers() {
  // 100 << 20 is 104857600 bytes, above the 67108864 that the expected message names. It is static
  // because the display_name answer below uses it without a capture, after this function has
  // returned.
  static const std::string huge(std::size_t{100} << 20, 'x');
  return {
      {"a null text",
       [](ForwardingHost& h) {
         h.attributeValue = [](const char* store, const char* object, const char* attribute,
                               repgen_text* value) {
           // Only Type is spoiled. The call still returns 1, so the bad answer shows only in the
           // text itself: a null pointer with a length of 5.
           if (std::strcmp(attribute, "Type") == 0) {
             repgen_text_set(value, nullptr, 5);
             return 1;
           }
           return json().attribute_value(nullptr, store, object, attribute, value);
         };
       },
       "The host's call attribute_value gave a null text; the report is not written."},
      {"a null attribute name",
       [](ForwardingHost& h) {
         h.attributes = [](const char*, const char*, repgen_attributes* out) {
           // The value is good and the call succeeds; the name alone is null, with a length of 3.
           repgen_attribute_add(out, nullptr, 3, "v", 1);
           return 1;
         };
       },
       "The host's call attributes gave a null text; the report is not written."},
      {"a text of 100 MB",
       [](ForwardingHost& h) {
         h.displayName = [](const char*, repgen_text* out) {
           repgen_text_set(out, huge.data(), huge.size());
           return 1;
         };
       },
       "The host's call display_name gave a text of more than 67108864 bytes; the report is not "
       "written."},
      {"a list of a million entries",
       [](ForwardingHost& h) {
         h.storedList = [](const char*, const char*, repgen_list* list) {
           // The list is filled to 1000000 entries, past the 524288 of the message, and the call
           // then reports success.
           for (int i = 0; i < 1000000; ++i) list2_append_to_end(list, "S-101", 0);
           return 1;
         };
       },
       "The host's call stored_list gave a list of more than 524288 entries; the report is not "
       "written."},
      {"a call failing in the middle of the items",
       [](ForwardingHost& h) {
         // The counter lives in the lambda, and spoil makes a new lambda each time, so each host
         // starts again from 0.
         h.attributeValue = [n = 0](const char* store, const char* object, const char* attribute,
                                    repgen_text* value) mutable {
           // Only reads of Display Name are counted. The third fails and a fourth would be
           // answered well, so the report must fail on a single bad answer among good ones.
           if (std::strcmp(attribute, "Display Name") == 0 && ++n == 3) return REPGEN_HOST_FAILED;
           return json().attribute_value(nullptr, store, object, attribute, value);
         };
       },
       "The host's call attribute_value failed; the report is not written."},
      {"has_object failing with another negative answer",
       [](ForwardingHost& h) {
         h.hasObject = [n = 0](const char* store, const char* object) mutable {
           // The fifth call gives -7, and the calls after it are answered well again.
           if (++n == 5) return -7;
           return json().has_object(nullptr, store, object);
         };
       },
       "The host's call has_object failed; the report is not written."},
  };
}

// Being a destructor, this also runs when a failed ASSERT leaves the test early, so later tests do
// not meet a spoiled host.
struct JsonHostAfter {
  ~JsonHostAfter() { repgen_use_host(nullptr, nullptr); }
};

TEST(BadAnswers, AFreshReportLeavesNoFile) {
  for (const BadAnswer& bad : bad_answers()) {
    PlantRun run;
    const JsonHostAfter after;
    ForwardingHost host;
    bad.spoil(host);
    ASSERT_EQ(repgen_use_host(&host.table(), &host), 1);
    testing_support::MessageCapture messages;
    EXPECT_EQ(run.many(), 0) << bad.what;
    EXPECT_EQ(messages.messages(), std::vector<std::string>{bad.message}) << bad.what;
    EXPECT_TRUE(run.files().empty()) << bad.what;
    EXPECT_EQ(run.done_count(), 0) << bad.what;
  }
}

// An open report that a failed call appends to is as it was, and the same
// call through a host that answers well then writes what it would have.
TEST(BadAnswers, AnAppendLeavesTheOpenReportAsItWas) {
  for (const BadAnswer& bad : bad_answers()) {
    // The reference: a fresh report and one append, both through the JSON host, give the files
    // that the retried append must match.
    PlantRun good;
    ASSERT_EQ(good.many(), 1);
    ASSERT_EQ(good.many(1), 1);
    const auto expected = good.files();

    PlantRun run;
    ASSERT_EQ(run.many(), 1);
    const auto before = run.files();
    const int done = run.done_count();
    {
      // This block ends the spoiled host's time in force; the append after it has to go through
      // the JSON host again.
      const JsonHostAfter after;
      ForwardingHost host;
      bad.spoil(host);
      ASSERT_EQ(repgen_use_host(&host.table(), &host), 1);
      testing_support::MessageCapture messages;
      EXPECT_EQ(run.many(1), 0) << bad.what;
      EXPECT_EQ(messages.messages(), std::vector<std::string>{bad.message}) << bad.what;
    }
    // The files and the count are compared before the retry, which changes the files.
    EXPECT_EQ(run.files(), before) << bad.what;
    EXPECT_EQ(run.done_count(), done) << bad.what;
    // Equal files after the retry show that the failed append left nothing behind that alters a
    // later one.
    EXPECT_EQ(run.many(1), 1) << bad.what;
    EXPECT_EQ(run.files(), expected) << bad.what;
  }
}

// A single-object report into a file of its own leaves no file.
TEST(BadAnswers, AnObjectReportLeavesNoFile) {
  PlantRun run;
  const JsonHostAfter after;
  ForwardingHost host;
  // No counter here: the call fails the first time it is made, with nothing added to the
  // attributes.
  host.attributes = [](const char*, const char*, repgen_attributes*) { return REPGEN_HOST_FAILED; };
  ASSERT_EQ(repgen_use_host(&host.table(), &host), 1);
  testing_support::MessageCapture messages;
  EXPECT_EQ(wrap_rep_gen_report_object_htm(run.path("block.htm").c_str(), "process", "B-C101",
                                           REPGEN_TEMPLATES "/report.html", 1),
            0);
  EXPECT_EQ(messages.messages(),
            std::vector<std::string>{
                "The host's call attributes failed; the report is not written."});
  EXPECT_TRUE(run.files().empty());
  EXPECT_EQ(run.done_count(), 0);
}

}  // namespace
