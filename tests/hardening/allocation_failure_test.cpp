// Memory that runs out at any moment of a call through the C interface: the
// program's operator new fails on its Nth call, for every N until the call
// gets through without meeting a failure. Every call must come back (no
// exception leaves the library), and either succeed with the output of a
// call that met no failure, or fail with a message and leave everything as
// it was: the project in force, the report's files.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "repgen/repgen.h"
#include "support/test_platform.h"
#include "support/test_support.h"

namespace {

// Calls of operator new left before the one that fails; below 0, none fails.
std::atomic<long> gCountdown{-1};
std::atomic<bool> gFailed{false};

}  // namespace

void* operator new(std::size_t size) {
  if (gCountdown.load() >= 0 && gCountdown.fetch_sub(1) == 0) {
    gFailed = true;
    throw std::bad_alloc();
  }
  void* memory = std::malloc(size ? size : 1);
  if (!memory) throw std::bad_alloc();
  return memory;
}
// The memory came from malloc above, whatever the compiler sees.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;
using testing_support::file_exists;
using testing_support::read_file;

// The messages of one call; collecting them allocates, so no failure is
// made meanwhile.
std::vector<std::string>* gMessages = nullptr;
void collect(const char* text, void*) {
  const long left = gCountdown.exchange(-1);
  gMessages->push_back(text);
  gCountdown = left;
}

// Runs call with the Nth allocation failing. Failed: whether it met the
// failure; then the messages it gave.
struct Outcome {
  int result = 0;
  bool failed = false;
  std::vector<std::string> messages;
};
template <class Call>
Outcome with_failing_allocation(long n, Call call) {
  Outcome outcome;
  gMessages = &outcome.messages;
  repgen_host_set_message_handler(collect, nullptr);
  gFailed = false;
  gCountdown = n;
  outcome.result = call();
  gCountdown = -1;
  outcome.failed = gFailed;
  repgen_host_set_message_handler(nullptr, nullptr);
  gMessages = nullptr;
  return outcome;
}

// Every N from 0 until a call meets no failure; check(n, outcome) judges each.
template <class Prepare, class Call, class Check>
long for_every_failure(Prepare prepare, Call call, Check check) {
  for (long n = 0;; ++n) {
    prepare();
    const Outcome outcome = with_failing_allocation(n, call);
    if (!outcome.failed) {
      EXPECT_EQ(outcome.result, 1) << "with no failure met";
      return n;
    }
    check(n, outcome);
    if (::testing::Test::HasFailure()) return n;
  }
}

class AllocationFailure : public ::testing::Test {
protected:
  AllocationFailure() : cwd_(copy_of_the_plant(dir_.path() / "plant")) {
    testing_support::set_env("SOURCE_DATE_EPOCH", "1700000000");
    list2_append_to_end(items_, "EQP TOWER     C-101 Debutanizer", 0);
  }

  // The example plant, its template and a small project beside it.
  static fs::path copy_of_the_plant(const fs::path& plant) {
    fs::copy(REPGEN_EXAMPLE_PLANT, plant, fs::copy_options::recursive);
    fs::copy_file(REPGEN_DEFAULT_TEMPLATE, plant / "template.html");
    testing_support::write_file(plant / "small.json",
                                R"({"stores": {"proj": {"EQP PUMP      P-1": {"attributes": {}}}}})");
    return plant;
  }
  ~AllocationFailure() override {
    list2_delete(items_);
    repgen_host_reset();
    tav_gDone_obj_list_delete();
  }

  // The multi-item report of the column, with links, at path (a C text, so
  // that the test itself allocates nothing while allocations fail).
  int report(const char* path, int append) const {
    return rep_gen_html_report_many("proj", items_, "process", "size", path, append, 1,
                                    "template.html", "Gas Plant", "Base case", "costs");
  }

  // A date of its own, so that every report is the same.
  testing_support::KeptVariable epoch_{"SOURCE_DATE_EPOCH"};
  repgen_list* items_ = list2_create();
  testing_support::TempDir dir_;
  testing_support::ChangeDir cwd_;
};

// A load either puts the new project in force or keeps the one before.
TEST_F(AllocationFailure, ALoadIsWholeOrLeavesTheProjectAsItWas) {
  const auto project_in_force = [] {
    return wrap_rep_gen_report_object_htm("probe.htm", "process", "B-C101", "template.html", 1);
  };
  const long calls = for_every_failure(
      [] { ASSERT_EQ(repgen_host_load_project("small.json"), 1); },
      [] { return repgen_host_load_project("project.json"); },
      [&](long n, const Outcome& outcome) {
        if (outcome.result == 1) return;
        SCOPED_TRACE(n);
        EXPECT_FALSE(outcome.messages.empty());
        EXPECT_NE(std::string(repgen_host_last_error()), "");
        EXPECT_EQ(project_in_force(), 0) << "a failed load changed the project in force";
      });
  EXPECT_GT(calls, 100);
  EXPECT_EQ(project_in_force(), 1);
}

// A report, fresh or appending, and its terminate step: each either writes
// what it writes without a failure, or fails with a message and leaves the
// files as they were.
TEST_F(AllocationFailure, AReportAndItsJoinAreWholeOrRolledBack) {
  ASSERT_EQ(repgen_host_load_project("project.json"), 1);
  tav_gDone_obj_list_create();
  ASSERT_EQ(report("whole.htm", 0), 1);
  const std::string freshMain = read_file("whole.htm"), freshCompanion = read_file("whole.ht!");
  tav_gDone_obj_list_create();
  ASSERT_EQ(report("whole.htm", 1), 1);
  const std::string appendedMain = read_file("whole.htm");
  const std::string appendedCompanion = read_file("whole.ht!");
  ASSERT_EQ(rep_gen_terminate_report("whole.htm"), 1);
  const std::string joined = read_file("whole.htm");

  const auto rolled_back = [](long n, const Outcome& outcome, const std::string& main,
                              const std::string& companion) {
    if (outcome.result == 1) return;
    SCOPED_TRACE(n);
    EXPECT_FALSE(outcome.messages.empty()) << "a report failed without a word";
    EXPECT_EQ(read_file("column-report.htm"), main);
    EXPECT_EQ(read_file("column-report.ht!"), companion);
  };
  const auto fresh_start = [] {
    fs::remove("column-report.htm");
    fs::remove("column-report.ht!");
    tav_gDone_obj_list_create();
  };
  const long freshCalls = for_every_failure(
      fresh_start, [&] { return report("column-report.htm", 0); },
      [&](long n, const Outcome& outcome) {
        rolled_back(n, outcome, "<missing>", "<missing>");
        if (outcome.result == 1) {
          EXPECT_EQ(read_file("column-report.htm"), freshMain);
          EXPECT_EQ(read_file("column-report.ht!"), freshCompanion);
        }
      });
  EXPECT_GT(freshCalls, 100);

  const auto appending_start = [&] {
    testing_support::write_file("column-report.htm", freshMain);
    testing_support::write_file("column-report.ht!", freshCompanion);
    tav_gDone_obj_list_create();
  };
  for_every_failure(appending_start, [&] { return report("column-report.htm", 1); },
                    [&](long n, const Outcome& outcome) {
                      rolled_back(n, outcome, freshMain, freshCompanion);
                      if (outcome.result == 1) {
                        EXPECT_EQ(read_file("column-report.htm"), appendedMain);
                        EXPECT_EQ(read_file("column-report.ht!"), appendedCompanion);
                      }
                    });

  // The join: a report written whole first, then its terminate step.
  const auto written = [&] {
    fs::remove("column-report.htm");
    tav_gDone_obj_list_create();
    ASSERT_EQ(report("column-report.htm", 0), 1);
    tav_gDone_obj_list_create();
    ASSERT_EQ(report("column-report.htm", 1), 1);
  };
  for_every_failure(written, [] { return rep_gen_terminate_report("column-report.htm"); },
                    [&](long n, const Outcome& outcome) {
                      if (outcome.result == 0 && file_exists("column-report.ht!.joined")) {
                        // Stopped past its point of no return: joining again
                        // finishes it.
                        SCOPED_TRACE(n);
                        EXPECT_FALSE(outcome.messages.empty());
                        EXPECT_EQ(rep_gen_terminate_report("column-report.htm"), 1);
                      }
                      if (read_file("column-report.htm") == joined) return;
                      rolled_back(n, outcome, appendedMain, appendedCompanion);
                      EXPECT_FALSE(file_exists("column-report.htm.joining"));
                    });
}

// The single-object report into a file of its own.
TEST_F(AllocationFailure, ASingleObjectReportIsWholeOrNotThere) {
  ASSERT_EQ(repgen_host_load_project("project.json"), 1);
  tav_gDone_obj_list_create();
  ASSERT_EQ(wrap_rep_gen_report_object_htm("whole.htm", "process", "B-C101", "template.html", 1), 1);
  const std::string whole = read_file("whole.htm");
  for_every_failure(
      [] {
        fs::remove("b.htm");
        tav_gDone_obj_list_create();
      },
      [] { return wrap_rep_gen_report_object_htm("b.htm", "process", "B-C101", "template.html", 1); },
      [&](long n, const Outcome& outcome) {
        SCOPED_TRACE(n);
        if (outcome.result == 1) {
          EXPECT_EQ(read_file("b.htm"), whole);
          return;
        }
        EXPECT_FALSE(outcome.messages.empty());
        EXPECT_FALSE(file_exists("b.htm"));
      });
}

}  // namespace
