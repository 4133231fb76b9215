// What a host meets at the edges of the C interface: a project load without
// a path, and a SOURCE_DATE_EPOCH that cannot be used.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "repgen/repgen.h"
#include "report_run.h"
#include "support/test_platform.h"

namespace {

TEST(HostEdges, LoadingWithoutAPathSaysSoAndKeepsTheProject) {
  hardening::ReportRun run(R"({"stores": {"proj": {"EQP PUMP      P-1": {"attributes": {}}}}})");
  // The cast gives both list entries the type const char*; a bare nullptr beside "" would leave
  // the loop's list without a single type.
  for (const char* path : {static_cast<const char*>(nullptr), ""}) {
    EXPECT_EQ(repgen_host_load_project(path), 0);
    EXPECT_STREQ(repgen_host_last_error(), "no project file given");
  }
  // A report written after both failed loads still has the item's contents line, which shows that
  // the project is still there.
  EXPECT_NE(run.report({"EQP PUMP      P-1"}).find("P-1</TOC>"), std::string::npos)
      << "the project loaded before is gone";
}

// user must point to a vector of strings that outlives the handler's registration. The text is
// copied into it, so it need only last for the call.
void collect(const char* text, void* user) { static_cast<std::vector<std::string>*>(user)->push_back(text); }

// The reports go on with the local time, and the host hears why once,
// however many reports it writes.
TEST(HostEdges, AnUnusableSourceDateEpochIsToldOnceAndTheLocalTimeUsed) {
  hardening::ReportRun run(R"({"stores": {"proj": {"EQP PUMP      P-1": {"attributes": {}}}}})");
  run.put("dated.html", "<P>_DATE_</P>\n<TOC HREF=_DEST_ITEM_>_TO_ITEM_</TOC>\n");
  std::vector<std::string> messages;
  // Set before the first report, since the message comes only once and would otherwise be missed.
  repgen_host_set_message_handler(collect, &messages);
  testing_support::set_env("SOURCE_DATE_EPOCH", "1700000000.5");
  const std::string first = run.report({"EQP PUMP      P-1"}, "dated.html");
  const std::string second = run.report({"EQP PUMP      P-1"}, "dated.html");
  testing_support::unset_env("SOURCE_DATE_EPOCH");
  // The handler holds the address of the local vector, so it is taken off before the vector goes
  // out of scope.
  repgen_host_set_message_handler(nullptr, nullptr);

  // Comparing the whole vector checks the wording and the count together: two reports, one
  // message.
  EXPECT_EQ(messages, std::vector<std::string>{
                          "SOURCE_DATE_EPOCH is \"1700000000.5\", not a plain number of seconds "
                          "since 1970-01-01 00:00:00 UTC (digits only, as date +%s prints it); the "
                          "date is the local time instead"});
  // The local time cannot be known beforehand, so the date found in each report is put into the
  // text expected of it. Each report is compared with its own date, as the clock may move on
  // between the two.
  const auto expected = [](const std::string& date) {
    return "<! TAV ONE FILE>\n<P>" + date + "</P>\n\n\n<TOC HREF=EQP_PUMP______P-1_Gas_Plant>P-1</TOC>\n"
           "<BR><BR><HR><BR><BR>\n\n\n\n\n<BR><BR>";
  };
  const std::regex clock("20[2-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]");
  for (const std::string& joined : {first, second}) {
    std::smatch date;
    // Stops here when no date is found, because the next line needs the match.
    ASSERT_TRUE(std::regex_search(joined, date, clock)) << joined;
    EXPECT_EQ(joined, expected(date.str()));
  }
}

}  // namespace
