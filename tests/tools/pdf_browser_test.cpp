// --pdf with a stand-in browser built for the system the tests run on (a
// program, so that the same tests run on POSIX and, under Wine, on
// Windows): the browser is started with its arguments and the pipe, the
// print goes through the pipe, a browser that does not answer is ended at
// the time limit, and a killed print leaves no browser running while the
// next print clears the files it left.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "command_runner.h"
#include "print/browser_process.h"
#include "print/devtools_session.h"
#include "print/page_guard.h"
#include "print/pdf_print.h"
#include "stand_in_browser.h"
#include "support/test_platform.h"
#include "support/test_support.h"

namespace {

using command_test::repgen;
using testing_support::ChangeDir;
using testing_support::files_in;
using testing_support::KeptVariable;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;
using command_test::kSource;
using command_test::kProject;
using command_test::kPump;

// The lines of the stand-in's record.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The value of the record's line that starts with key, or "".
std::string recorded(const std::string& record, const std::string& key) {
  for (const std::string& line : lines_of(record))
    if (line.starts_with(key)) return line.substr(key.size());
  return "";
}

// Whether the process ends within ten seconds.
bool ends_soon(long long id) {
  for (int i = 0; i < 1000; ++i) {
    if (!testing_support::process_running(id)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class PdfBrowser : public ::testing::Test {
protected:
  void SetUp() override {
    testing_support::set_env("SOURCE_DATE_EPOCH", "1700000000");
    testing_support::set_env("REPGEN_CHROMIUM", REPGEN_STAND_IN_BROWSER);
    testing_support::set_env("REPGEN_STAND_IN_RECORD", record_.c_str());
    testing_support::unset_env("REPGEN_CHROMIUM_TIMEOUT");
#ifndef _WIN32
    // qpdf writes the PDF's information; the stand-in's PDF is no PDF to it.
    const std::string qpdf = tools_.file("qpdf");
    write_file(qpdf, std::string("#!/bin/sh\n") + stand_in_browser::kQpdfScript);
    std::filesystem::permissions(qpdf, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    testing_support::set_env("PATH", (tools_.path().string() + ":" + (path ? path : "")).c_str());
#endif
  }
  void behave(const char* mode) {
    testing_support::set_env("REPGEN_STAND_IN", mode);
    std::filesystem::remove(record_);
  }
  std::vector<std::string> print(const std::string& paper = "a4") const {
    // --quiet: no line for each file written.
    return {"report", "--quiet", "--project", kProject, "--items", kPump, "--out", "report.html",
            "--pdf",  "out.pdf",  "--paper",  paper};
  }
  std::string record() const { return read_file(record_); }

  KeptVariable epoch_{"SOURCE_DATE_EPOCH"};
  KeptVariable path_{"PATH"};
  KeptVariable chromium_{"REPGEN_CHROMIUM"};
  KeptVariable timeout_{"REPGEN_CHROMIUM_TIMEOUT"};
  KeptVariable mode_{"REPGEN_STAND_IN"};
  KeptVariable recordName_{"REPGEN_STAND_IN_RECORD"};
  TempDir tools_;
  TempDir dir_;
  std::string record_ = tools_.file("record");
};

// The browser gets its arguments, a profile of its own that is gone
// afterwards, and the pipe; it opens the report, prints it on the paper
// asked for, and its PDF is the file; it has quit by then.
TEST_F(PdfBrowser, PrintsThroughThePipe) {
  ChangeDir here(dir_.path());
  behave("print");
  const command_test::CommandRun run = repgen(print("letter"));
  EXPECT_EQ(run.exit, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(read_file("out.pdf"), stand_in_browser::kPdf);
  EXPECT_EQ(files_in(dir_.path()), (std::set<std::string>{"report.html", "out.pdf"}));

  const std::string seen = record();
  const std::string profile = recorded(seen, "--user-data-dir=");
  ASSERT_FALSE(profile.empty()) << seen;
  EXPECT_FALSE(std::filesystem::exists(profile)) << profile;
  const std::string pid = recorded(seen, "pid ");
  const std::string sandbox = testing_support::running_as_root() ? "--no-sandbox\n" : "";
  EXPECT_EQ(seen, "--headless\n--disable-gpu\n--no-first-run\n--disable-background-networking\n"
                  "--disable-component-update\n--disable-sync\n--user-data-dir=" +
                      profile + "\n--remote-debugging-pipe\n" + sandbox + "pipe\npid " + pid +
                      "\nurl " + repgen::print::file_url(dir_.file("report.html")) +
                      "\npaper 8.5 11.0\n");
  EXPECT_TRUE(ends_soon(std::stoll(pid))) << "the browser is still running";
}

// A browser that reads its pipe but never answers, and one that reads
// nothing: each is ended when the time limit has passed, and the earlier PDF
// stays as it was.
TEST_F(PdfBrowser, ABrowserThatDoesNotAnswerIsEndedAtTheTimeLimit) {
  ChangeDir here(dir_.path());
  testing_support::set_env("REPGEN_CHROMIUM_TIMEOUT", "1");
  for (const char* mode : {"silent", "deaf"}) {
    behave(mode);
    write_file("out.pdf", "last week's PDF\n");
    const command_test::CommandRun run = repgen(print());
    EXPECT_EQ(run.exit, 1) << mode;
    EXPECT_EQ(run.err,
              "repgen: out.pdf: the PDF was not printed: Chromium did not answer within 1 s\n")
        << mode;
    EXPECT_EQ(read_file("out.pdf"), "last week's PDF\n") << mode;
    EXPECT_EQ(files_in(dir_.path()), (std::set<std::string>{"report.html", "out.pdf"})) << mode;
    const std::string seen = record();
    EXPECT_FALSE(std::filesystem::exists(recorded(seen, "--user-data-dir="))) << mode;
    EXPECT_TRUE(ends_soon(std::stoll(recorded(seen, "pid ")))) << mode << ": still running";
  }
}

// A print killed while its browser works: the browser ends too (one that
// reads its pipe quits when the pipe closes; on Windows the job it runs in
// ends even one that hangs), and the next print removes the temporary PDF
// and the profile that the killed one left.
TEST_F(PdfBrowser, AKilledPrintLeavesNoBrowserRunning) {
  ChangeDir here(dir_.path());
  std::vector<const char*> modes{"silent"};
#ifdef _WIN32
  modes.push_back("deaf");
#endif
  for (const char* mode : modes) {
    behave(mode);
    std::string pid;
    {
      command_test::RunningCommand killed(print());
      for (int i = 0; i < 2000 && pid.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        pid = recorded(record(), "pid ");
      }
      ASSERT_FALSE(pid.empty()) << mode << ": the stand-in browser never started";
      killed.kill();
    }
    EXPECT_TRUE(ends_soon(std::stoll(pid))) << mode << ": the killed print's browser still runs";
    const std::string profile = recorded(record(), "--user-data-dir=");
    EXPECT_TRUE(std::filesystem::is_directory(profile)) << mode << ": " << profile;
    std::set<std::string> left = files_in(dir_.path());
    EXPECT_EQ(std::erase_if(left,
                            [](const std::string& name) {
                              return name.starts_with("out.pdf.") && name.ends_with(".tmp");
                            }),
              1u)
        << mode << ": the killed print's temporary PDF";

    behave("print");
    const command_test::CommandRun next = repgen(print());
    EXPECT_EQ(next.exit, 0) << next.err;
    EXPECT_EQ(read_file("out.pdf"), stand_in_browser::kPdf);
    EXPECT_EQ(files_in(dir_.path()), (std::set<std::string>{"report.html", "out.pdf"})) << mode;
    EXPECT_FALSE(std::filesystem::exists(profile)) << mode << ": " << profile;
    std::filesystem::remove("out.pdf");
  }
}

// One browser prints page after page, each page under a guard of its own:
// the events that come once a page's guard has ended (the stand-in says the
// page has loaded after answering its navigation) reach no guard.
TEST_F(PdfBrowser, ThePagesOfOneBrowserAreGuardedOneAfterTheOther) {
  behave("print");
  repgen::print::BrowserProcess browser(REPGEN_STAND_IN_BROWSER, {}, tools_.file("browser.log"));
  repgen::print::DevToolsSession devtools(browser, std::chrono::seconds(10));
  const std::string url = repgen::print::file_url(dir_.file("report.html"));
  for (int page = 0; page < 3; ++page) {
    {
      repgen::print::PageGuard guard(devtools, url, "S");
      guard.start();
      devtools.call("Page.navigate", {{"url", url}}, "S");
    }
    EXPECT_EQ(devtools.call("Target.createTarget", {{"url", "about:blank"}}).value("targetId", ""), "T");
    devtools.wait_for("Page.loadEventFired", "S");
  }
  EXPECT_TRUE(browser.finish());
}

// Without a browser, the message and --help say what to install on the
// system the command runs on: no Debian package on Windows.
TEST_F(PdfBrowser, WithoutABrowserTheMessageSaysWhatToInstallHere) {
  ChangeDir here(dir_.path());
  TempDir empty;
  testing_support::unset_env("REPGEN_CHROMIUM");
  KeptVariable path{"PATH"};
  testing_support::set_env("PATH", empty.path().string().c_str());
#ifdef _WIN32
  // Where Windows installs the browsers: empty here.
  KeptVariable programs{"ProgramFiles"}, programs32{"ProgramFiles(x86)"}, own{"LOCALAPPDATA"};
  for (const char* folder : {"ProgramFiles", "ProgramFiles(x86)", "LOCALAPPDATA"})
    testing_support::set_env(folder, empty.path().string().c_str());
  const std::string install =
      "no Microsoft Edge or Google Chrome was found: install one of them, or set REPGEN_CHROMIUM "
      "to the program of a browser built on Chromium (msedge.exe or chrome.exe)";
  const std::string help = "with headless Microsoft Edge or Google Chrome (or the program in "
                           "REPGEN_CHROMIUM)";
#else
  const std::string install =
      "Chromium is not installed: install the Debian package \"chromium\" (apt-get install "
      "chromium), or set REPGEN_CHROMIUM to the Chromium program";
  const std::string help =
      "with headless Chromium (the Debian package chromium, or the program in REPGEN_CHROMIUM)";
#endif
  const command_test::CommandRun run = repgen(print());
  EXPECT_EQ(run.exit, 2);
  EXPECT_EQ(run.err, "repgen: out.pdf: the PDF was not printed: " + install + "\n");
  for (const char* command : {"report", "object", "finish"}) {
    const command_test::CommandRun shown = repgen({command, "--help"});
    EXPECT_EQ(shown.exit, 0) << command;
    // The help wraps its lines: their words, one space apart.
    std::string words;
    std::istringstream in(shown.out);
    for (std::string word; in >> word;) words += (words.empty() ? "" : " ") + word;
    EXPECT_NE(words.find(help), std::string::npos) << command << ": " << shown.out;
#ifdef _WIN32
    EXPECT_EQ(shown.out.find("Debian"), std::string::npos) << command << ": " << shown.out;
#endif
  }
}

#ifdef _WIN32
// Without REPGEN_CHROMIUM, the browser is found where Windows installs it: in
// a Program Files folder, or through the registry's App Paths.
TEST_F(PdfBrowser, FindsTheBrowserWhereWindowsInstallsIt) {
  ChangeDir here(dir_.path());
  testing_support::unset_env("REPGEN_CHROMIUM");
  behave("print");
  KeptVariable programs{"ProgramFiles"}, programs32{"ProgramFiles(x86)"}, own{"LOCALAPPDATA"};
  TempDir empty;
  for (const char* folder : {"ProgramFiles", "ProgramFiles(x86)", "LOCALAPPDATA"})
    testing_support::set_env(folder, empty.path().string().c_str());

  // Edge where Windows puts it, Chrome as a user installs it for himself.
  // (Wine sets ProgramFiles itself in every process it starts, so the other
  // Program Files folder is not tried here.)
  const std::vector<std::pair<const char*, std::filesystem::path>> places = {
      {"ProgramFiles(x86)", std::filesystem::path("Microsoft") / "Edge" / "Application" / "msedge.exe"},
      {"LOCALAPPDATA", std::filesystem::path("Google") / "Chrome" / "Application" / "chrome.exe"}};
  for (const auto& [folder, program] : places) {
    TempDir installed;
    std::filesystem::create_directories((installed.path() / program).parent_path());
    std::filesystem::copy_file(REPGEN_STAND_IN_BROWSER, installed.path() / program);
    testing_support::set_env(folder, installed.path().string().c_str());
    const command_test::CommandRun run = repgen(print());
    EXPECT_EQ(run.exit, 0) << folder << ": " << run.err;
    EXPECT_EQ(read_file("out.pdf"), stand_in_browser::kPdf) << folder;
    testing_support::set_env(folder, empty.path().string().c_str());
    std::filesystem::remove("out.pdf");
  }

  const wchar_t* key = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\msedge.exe";
  const std::wstring program = std::filesystem::path(REPGEN_STAND_IN_BROWSER).wstring();
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key, nullptr, REG_SZ, program.c_str(),
                            static_cast<DWORD>((program.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
  const command_test::CommandRun run = repgen(print());
  RegDeleteKeyW(HKEY_CURRENT_USER, key);
  EXPECT_EQ(run.exit, 0) << run.err;
  EXPECT_EQ(read_file("out.pdf"), stand_in_browser::kPdf);
}
#endif

}  // namespace
