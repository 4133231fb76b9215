// --pdf on the commands, where no real Chromium is needed: without Chromium,
// with one that fails or talks nonsense, and the usage errors. The HTML
// report is written whatever becomes of the PDF, an earlier PDF stays as it
// was until a new one is complete, and nothing temporary is left behind.
// The browser check prints real PDFs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "command_runner.h"
#include "cli/run_summary.h"
#include "print/pdf_print.h"
#include "stand_in_browser.h"
#include "support/test_support.h"

namespace {

using testing_support::ChangeDir;
using testing_support::files_in;
using command_test::repgen;
using testing_support::KeptVariable;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;
using command_test::kSource;
using command_test::kProject;
using command_test::kTemplate;
using command_test::kPump;

const std::string kMissing =
    "Chromium is not installed: install the Debian package \"chromium\" (apt-get install "
    "chromium), or set REPGEN_CHROMIUM to the Chromium program\n";

// A stand-in browser's answers to a print's first calls: the new page, its
// session "S", then the guard's Fetch.enable and Page.enable.
const std::string kPageOpened =
    "{\"id\":1,\"result\":{\"targetId\":\"T\"}}\\0"
    "{\"id\":2,\"result\":{\"sessionId\":\"S\"}}\\0"
    "{\"id\":3,\"result\":{}}\\0"
    "{\"id\":4,\"result\":{}}\\0";

// A stand-in program: a shell script with the given body.
std::string fake_program(const std::string& path, const std::string& body) {
  write_file(path, "#!/bin/sh\n" + body);
  chmod(path.c_str(), 0755);
  return path;
}

// A stand-in for Chromium.
std::string fake_chromium(const TempDir& dir, const std::string& body) {
  return fake_program(dir.file("fake-chromium"), body);
}

// A stand-in for Chromium that answers the print's calls in turn, with the
// title "Report" and a PDF of its own, "printed".
std::string answering_chromium(const TempDir& dir) {
  const std::string answers =
      kPageOpened +
      "{\"id\":5,\"result\":{\"frameId\":\"F\"}}\\0"
      "{\"method\":\"Page.loadEventFired\",\"sessionId\":\"S\",\"params\":{}}\\0"
      "{\"id\":6,\"result\":{\"result\":{\"value\":\"Report\"}}}\\0"
      "{\"id\":7,\"result\":{\"stream\":\"H\"}}\\0"
      "{\"id\":8,\"result\":{\"data\":\"printed\",\"eof\":true}}\\0"
      "{\"id\":9,\"result\":{}}\\0"
      "{\"id\":10,\"result\":{}}\\0";
  return fake_chromium(dir, "printf '" + answers + "' >&4\n/bin/cat <&3 >/dev/null\n");
}

const std::string kFakeQpdf = stand_in_browser::kQpdfScript;

class Pdf : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    unsetenv("REPGEN_CHROMIUM");
    unsetenv("REPGEN_CHROMIUM_TIMEOUT");
    // A PATH without Chromium, with a stand-in for qpdf; the stand-ins name
    // the programs they run.
    fake_program(emptyFolder_.file("qpdf"), kFakeQpdf);
    setenv("PATH", emptyFolder_.path().c_str(), 1);
  }

  // The three commands, each asked for out.pdf, in the current directory,
  // quiet on success.
  std::vector<std::vector<std::string>> commands() const {
    return {
        {"report", "--quiet", "--project", kProject, "--items", kPump, "--out", "report.html",
         "--pdf", "out.pdf"},
        {"object", "--quiet", "--project", kProject, "--store", "process", "--object", "B-C101",
         "--out", "block.html", "--pdf", "out.pdf"},
        {"finish", "--quiet", "--out", "parts.html", "--pdf", "out.pdf"},
    };
  }
  // What each command writes besides the PDF: its report, and for finish
  // the report it joins, written with --no-finish.
  void write_unfinished_report() const {
    ASSERT_EQ(repgen({"report", "--project", kProject, "--items", kPump, "--no-finish", "--out",
                      "parts.html"})
                  .exit,
              0);
  }

  TempDir emptyFolder_;
  KeptVariable path_{"PATH"};
  KeptVariable chromium_{"REPGEN_CHROMIUM"};
  KeptVariable timeout_{"REPGEN_CHROMIUM_TIMEOUT"};
  KeptVariable epoch_{"SOURCE_DATE_EPOCH"};
  TempDir dir_;
};

TEST_F(Pdf, WithoutChromiumTheReportIsWrittenAndThePackageNamed) {
  ChangeDir here(dir_.path());
  write_unfinished_report();
  for (const auto& args : commands()) {
    const command_test::CommandRun run = repgen(args);
    EXPECT_EQ(run.exit, 2) << args[0];
    EXPECT_EQ(run.err, "repgen: out.pdf: the PDF was not printed: " + kMissing);
  }
  EXPECT_EQ(files_in(dir_.path()),
            (std::set<std::string>{"report.html", "block.html", "parts.html"}));
  // The reports are those of runs without --pdf.
  for (std::vector<std::string> args : {commands()[0], commands()[1]}) {
    const std::string written = args[args.size() - 3];
    args.resize(args.size() - 2);
    args.back() = "plain.html";
    ASSERT_EQ(repgen(args).exit, 0);
    EXPECT_EQ(read_file(written), read_file("plain.html")) << written;
  }
  EXPECT_NE(read_file("parts.html").find("<h2 class=\"item\""), std::string::npos)
      << "finish joined the item sections";

  setenv("REPGEN_CHROMIUM", dir_.file("no-such-chromium").c_str(), 1);
  const command_test::CommandRun named = repgen(commands()[0]);
  EXPECT_EQ(named.exit, 2);
  EXPECT_EQ(named.err, "repgen: out.pdf: the PDF was not printed: REPGEN_CHROMIUM names \"" +
                           dir_.file("no-such-chromium") + "\", which is not a program; " +
                           kMissing);

  TempDir tools;
  setenv("REPGEN_CHROMIUM", fake_chromium(tools, "exit 0\n").c_str(), 1);
  std::filesystem::remove(emptyFolder_.file("qpdf"));
  const command_test::CommandRun noQpdf = repgen(commands()[0]);
  EXPECT_EQ(noQpdf.exit, 2);
  EXPECT_EQ(noQpdf.err,
            "repgen: out.pdf: the PDF was not printed: qpdf is not installed: install the Debian "
            "package \"qpdf\" (apt-get install qpdf)\n");
  fake_program(emptyFolder_.file("qpdf"), kFakeQpdf);

  setenv("REPGEN_CHROMIUM_TIMEOUT", "soon", 1);
  const command_test::CommandRun impatient = repgen(commands()[0]);
  EXPECT_EQ(impatient.exit, 2);
  EXPECT_EQ(impatient.err,
            "repgen: out.pdf: the PDF was not printed: REPGEN_CHROMIUM_TIMEOUT is \"soon\", not a "
            "number of seconds; set it to a whole number from 1 to 86400, or unset it for 120\n");
}

TEST_F(Pdf, AChromiumThatFailsLeavesTheEarlierPdfAsItWas) {
  TempDir tools;
  ChangeDir here(dir_.path());
  struct Case {
    std::string body;
    std::string err;
    const char* timeout = nullptr;  // REPGEN_CHROMIUM_TIMEOUT, unset when null
  };
  const std::vector<Case> cases = {
      {"exec /bin/sleep 60\n", "Chromium did not answer within 1 s\n", "1"},
      {"echo 'cannot open display' >&2\nexit 3\n",
       "Chromium stopped; Chromium's last messages:\n  cannot open display\n"},
      {"printf 'not a message\\0' >&4\n/bin/cat <&3 >/dev/null\n", "Chromium sent a message that is not JSON\n"},
      {"printf '{\"id\":1,\"error\":{\"message\":\"Not allowed\"}}\\0' >&4\n/bin/cat <&3 >/dev/null\n",
       "Target.createTarget: Not allowed\n"},
      // Patience counts silence: a browser that keeps talking for twice as
      // long is heard out.
      {"for i in 1 2 3 4 5; do printf '{\"method\":\"Target.targetInfoChanged\"}\\0' >&4; "
       "/bin/sleep 0.4; done\n"
       "printf '{\"id\":1,\"error\":{\"message\":\"Not allowed\"}}\\0' >&4\n/bin/cat <&3 >/dev/null\n",
       "Target.createTarget: Not allowed\n", "1"},
  };
  for (const Case& c : cases) {
    write_file("out.pdf", "last week's PDF\n");
    setenv("REPGEN_CHROMIUM", fake_chromium(tools, c.body).c_str(), 1);
    if (c.timeout) setenv("REPGEN_CHROMIUM_TIMEOUT", c.timeout, 1);
    else unsetenv("REPGEN_CHROMIUM_TIMEOUT");
    const command_test::CommandRun run = repgen(commands()[0]);
    EXPECT_EQ(run.exit, 1);
    EXPECT_EQ(run.err, "repgen: out.pdf: the PDF was not printed: " + c.err);
    EXPECT_EQ(read_file("out.pdf"), "last week's PDF\n");
    EXPECT_EQ(files_in(dir_.path()), (std::set<std::string>{"report.html", "out.pdf"}));
  }
}

// The browser gets its arguments as they are, a profile of its own that is
// gone afterwards, the pipe on descriptors 3 and 4, and nothing on standard
// input.
TEST_F(Pdf, ChromiumIsStartedWithAFreshProfileAndThePipe) {
  TempDir tools;
  ChangeDir here(dir_.path());
  const std::string seen = tools.file("seen");
  setenv("REPGEN_CHROMIUM",
         fake_chromium(tools, "for a in \"$@\"; do echo \"$a\"; done > '" + seen +
                                  "'\n"
                                  "[ -e /proc/self/fd/3 ] && [ -e /proc/self/fd/4 ] && echo pipe >> '" +
                                  seen + "'\n/bin/cat >> '" + seen + "'\nexit 0\n")
             .c_str(),
         1);
  const command_test::CommandRun run = repgen(commands()[0]);
  EXPECT_EQ(run.exit, 1);
  const std::string args = read_file(seen);
  const std::size_t profileAt = args.find("--user-data-dir=");
  ASSERT_NE(profileAt, std::string::npos) << args;
  const std::size_t profileEnd = args.find('\n', profileAt);
  const std::string profile = args.substr(profileAt + 16, profileEnd - profileAt - 16);
  EXPECT_FALSE(std::filesystem::exists(profile)) << profile;
  const std::string sandbox = geteuid() == 0 ? "--no-sandbox\n" : "";
  EXPECT_EQ(args, "--headless\n--disable-gpu\n--no-first-run\n--disable-background-networking\n"
                  "--disable-component-update\n--disable-sync\n--user-data-dir=" +
                      profile + "\n--remote-debugging-pipe\n" + sandbox + "pipe\n");
}

// A print killed part way leaves its temporary PDF and its browser profile;
// while a print runs, a second one at the same PDF is refused; the next
// print removes what the killed one left. The stand-in hangs like a browser
// that never answers, and says where its profile is and when it has started.
TEST_F(Pdf, AKilledPrintIsClearedByTheNextAndTwoPrintsNeverMeet) {
  TempDir tools;
  ChangeDir here(dir_.path());
  const std::string started = tools.file("started");
  const std::string profileFile = tools.file("profile");
  setenv("REPGEN_CHROMIUM",
         fake_chromium(tools, "for a in \"$@\"; do case $a in --user-data-dir=*) echo "
                              "\"${a#--user-data-dir=}\" > '" +
                                  profileFile + "';; esac; done\necho $$ > '" + started +
                                  "'\nexec /bin/sleep 60\n")
             .c_str(),
         1);
  std::string browser;
  {
    command_test::RunningCommand print(commands()[0]);
    for (int i = 0; i < 1000 && browser.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (std::filesystem::exists(started)) browser = read_file(started);
      if (browser.find('\n') == std::string::npos) browser.clear();
    }
    ASSERT_FALSE(browser.empty()) << "the stand-in browser never started";

    // Another report printed to the same PDF.
    const command_test::CommandRun second = repgen(commands()[1]);
    EXPECT_EQ(second.exit, 2);
    EXPECT_EQ(
        second.err,
        "repgen: out.pdf is being written by another run; wait for it to end (or give --wait)\n");
    print.kill();
  }
  ::kill(std::stoi(browser), SIGKILL);
  // The killed run's report, its locks and its temporary PDF, and the
  // refused run's report, written before its print was refused.
  std::set<std::string> left = files_in(dir_.path());
  std::erase_if(left, [](const std::string& name) {
    return name.starts_with("out.pdf.") && name.ends_with(".tmp");
  });
  EXPECT_EQ(left, (std::set<std::string>{"report.html", "report.html.repgen-lock", "block.html",
                                         "out.pdf.repgen-lock"}));
  EXPECT_EQ(files_in(dir_.path()).size(), 5u) << "the killed print's temporary PDF";
  std::string profile = read_file(profileFile);
  ASSERT_FALSE(profile.empty());
  profile.pop_back();  // the line's end
  EXPECT_TRUE(std::filesystem::is_directory(profile)) << "the killed print's profile " << profile;

  // The next print fails (its browser stops at once) but first clears what
  // was left.
  setenv("REPGEN_CHROMIUM", fake_chromium(tools, "exit 3\n").c_str(), 1);
  EXPECT_EQ(repgen(commands()[0]).exit, 1);
  EXPECT_EQ(files_in(dir_.path()), (std::set<std::string>{"report.html", "block.html"}));
  EXPECT_FALSE(std::filesystem::exists(profile)) << profile;
}

// A --pdf that is a link is printed where it points, as a report at a link
// is written: the link stays, whether its target is there yet or not. The
// stand-in answers the print's calls in turn with a PDF of its own.
TEST_F(Pdf, APdfThatIsALinkIsPrintedWhereItPoints) {
  TempDir tools;
  ChangeDir here(dir_.path());
  std::filesystem::create_directory("real");
  if (!testing_support::make_symlink("real/earlier.pdf", "earlier.pdf") ||
      !testing_support::make_symlink("real/new.pdf", "new.pdf"))
    GTEST_SKIP() << "no symbolic links on this system";
  write_file("real/earlier.pdf", "last week's PDF\n");
  setenv("REPGEN_CHROMIUM", answering_chromium(tools).c_str(), 1);
  for (const std::string pdf : {"earlier.pdf", "new.pdf"}) {
    std::vector<std::string> args = commands()[0];
    args.erase(args.begin() + 1);  // not --quiet: the run names both files it wrote
    args.back() = pdf;
    const command_test::CommandRun run = repgen(args);
    EXPECT_EQ(run.exit, 0) << pdf;
    EXPECT_EQ(run.err, "repgen: wrote report.html (1 item, " +
                           repgen::cli::size_text(std::filesystem::file_size("report.html")) +
                           ")\nrepgen: wrote " + pdf + " (7 bytes)\n");
    EXPECT_TRUE(std::filesystem::is_symlink(pdf)) << pdf;
    EXPECT_EQ(read_file("real/" + pdf), "printed") << pdf;
  }
  EXPECT_EQ(files_in(dir_.path()),
            (std::set<std::string>{"report.html", "earlier.pdf", "new.pdf", "real"}));
  EXPECT_EQ(files_in("real"), (std::set<std::string>{"earlier.pdf", "new.pdf"}));
}

// The PDF's information goes through qpdf: the report's title, repgen as
// creator and producer, SOURCE_DATE_EPOCH as both dates, in a new object
// that the trailer names. A qpdf that fails leaves the earlier PDF as it was.
TEST_F(Pdf, QpdfWritesThePdfsInformation) {
  TempDir tools;
  ChangeDir here(dir_.path());
  setenv("REPGEN_CHROMIUM", answering_chromium(tools).c_str(), 1);
  const std::string kept = tools.file("information.json");
  fake_program(emptyFolder_.file("qpdf"),
               "case \"$2\" in --update-from-json=*) /bin/cp \"${2#--update-from-json=}\" '" + kept +
                   "';; esac\n" + kFakeQpdf);
  const command_test::CommandRun run = repgen(commands()[0]);
  EXPECT_EQ(run.exit, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(read_file("out.pdf"), "printed");
  const std::string ours = std::string("u:repgen ") + REPGEN_VERSION_TEXT;
  EXPECT_EQ(read_file(kept),
            "{\"qpdf\":[{\"calledgetallpages\":false,\"jsonversion\":2,\"maxobjectid\":3,"
            "\"pushedinheritedpageresources\":false},{\"obj:4 0 R\":{\"value\":{"
            "\"/CreationDate\":\"u:D:20231114221320Z\",\"/Creator\":\"" +
                ours + "\",\"/ModDate\":\"u:D:20231114221320Z\",\"/Producer\":\"" + ours +
                "\",\"/Title\":\"u:Report\"}},\"trailer\":{\"value\":{\"/Info\":\"4 0 R\","
                "\"/Root\":\"1 0 R\",\"/Size\":5}}}]}");

  fake_program(emptyFolder_.file("qpdf"), "echo 'qpdf: not a PDF'\nexit 2\n");
  const command_test::CommandRun failed = repgen(commands()[0]);
  EXPECT_EQ(failed.exit, 1);
  EXPECT_EQ(failed.err,
            "repgen: out.pdf: the PDF was not printed: qpdf could not write the PDF's "
            "information: qpdf: not a PDF\n");
  EXPECT_EQ(read_file("out.pdf"), "printed");
  EXPECT_EQ(files_in(dir_.path()), (std::set<std::string>{"report.html", "out.pdf"}));
}

// The print lets the page reach its report's file and nothing else: a
// stand-in that plays the browser asks for the report and an image outside
// while the page loads, then, while the print is made, moves the page by
// itself and asks for another file. repgen lets the first through, fails
// the others (the navigation as aborted, so that the page stays), stops the
// move, prints the page and names what it refused.
TEST_F(Pdf, ThePrintLetsThePageReachOnlyItsReport) {
  TempDir tools;
  ChangeDir here(dir_.path());
  const std::string url = repgen::print::file_url(dir_.file("report.html"));
  const std::string paused = "{\"method\":\"Fetch.requestPaused\",\"sessionId\":\"S\",\"params\":";
  const std::string answers =
      kPageOpened +
      paused + "{\"requestId\":\"R1\",\"resourceType\":\"Document\",\"request\":{\"url\":\"" + url + "\"}}}\\0" +
      "{\"id\":5,\"result\":{\"frameId\":\"F\"}}\\0" +
      paused + "{\"requestId\":\"R2\",\"resourceType\":\"Image\",\"request\":{\"url\":\"http://127.0.0.1:9/x.png\"}}}\\0" +
      "{\"method\":\"Page.loadEventFired\",\"sessionId\":\"S\",\"params\":{}}\\0"
      "{\"id\":8,\"result\":{\"result\":{\"value\":\"Report\"}}}\\0"
      "{\"method\":\"Page.frameRequestedNavigation\",\"sessionId\":\"S\",\"params\":{\"url\":\"about:blank\"}}\\0" +
      paused + "{\"requestId\":\"R3\",\"resourceType\":\"Document\",\"request\":{\"url\":\"file:///etc/passwd\"}}}\\0" +
      "{\"id\":9,\"result\":{\"stream\":\"H\"}}\\0"
      "{\"id\":12,\"result\":{\"data\":\"printed\",\"eof\":true}}\\0"
      "{\"id\":13,\"result\":{}}\\0"
      "{\"id\":14,\"result\":{}}\\0";
  const std::string sent = tools.file("sent");
  setenv("REPGEN_CHROMIUM",
         fake_chromium(tools, "printf '" + answers + "' >&4\n/bin/cat <&3 | /usr/bin/tr '\\0' '\\n' > '" + sent + "'\n").c_str(),
         1);
  const command_test::CommandRun run = repgen(commands()[0]);
  EXPECT_EQ(run.exit, 0);
  EXPECT_EQ(run.err, "repgen: out.pdf: printed the report alone; the print refused what it asked for "
                     "beyond its own file: http://127.0.0.1:9/x.png, about:blank, file:///etc/passwd\n");
  EXPECT_EQ(read_file("out.pdf"), "printed");
  const std::string page = ",\"sessionId\":\"S\"}\n";
  // The print's call, with its furniture: checked on its own, and its line
  // then stands as "print" in the record.
  std::string record = read_file(sent);
  const std::size_t printAt = record.find("{\"id\":9,\"method\":\"Page.printToPDF\"");
  ASSERT_NE(printAt, std::string::npos) << record;
  const std::size_t printEnd = record.find('\n', printAt);
  const nlohmann::json print = nlohmann::json::parse(record.substr(printAt, printEnd - printAt));
  const nlohmann::json& params = print["params"];
  EXPECT_EQ(params["displayHeaderFooter"], true);
  EXPECT_EQ(params["generateDocumentOutline"], true);
  EXPECT_EQ(params["generateTaggedPDF"], true);
  EXPECT_NE(params["headerTemplate"].get<std::string>().find("<span class=\"title\"></span>"),
            std::string::npos);
  EXPECT_NE(params["footerTemplate"].get<std::string>().find(
                "page <span class=\"pageNumber\"></span> of <span class=\"totalPages\"></span>"),
            std::string::npos);
  record.replace(printAt, printEnd - printAt, "print");
  EXPECT_EQ(record,
            "{\"id\":1,\"method\":\"Target.createTarget\",\"params\":{\"url\":\"about:blank\"}}\n"
            "{\"id\":2,\"method\":\"Target.attachToTarget\",\"params\":{\"flatten\":true,\"targetId\":\"T\"}}\n"
            "{\"id\":3,\"method\":\"Fetch.enable\",\"params\":{\"patterns\":[{\"urlPattern\":\"*\"}]}" + page +
            "{\"id\":4,\"method\":\"Page.enable\",\"params\":{}" + page +
            "{\"id\":5,\"method\":\"Page.navigate\",\"params\":{\"url\":\"" + url + "\"}" + page +
            "{\"id\":6,\"method\":\"Fetch.continueRequest\",\"params\":{\"requestId\":\"R1\"}" + page +
            "{\"id\":7,\"method\":\"Fetch.failRequest\",\"params\":{\"errorReason\":\"BlockedByClient\",\"requestId\":\"R2\"}" + page +
            "{\"id\":8,\"method\":\"Runtime.evaluate\",\"params\":{\"expression\":\"document.title\",\"returnByValue\":true}" + page +
            "print\n"
            "{\"id\":10,\"method\":\"Page.stopLoading\",\"params\":{}" + page +
            "{\"id\":11,\"method\":\"Fetch.failRequest\",\"params\":{\"errorReason\":\"Aborted\",\"requestId\":\"R3\"}" + page +
            "{\"id\":12,\"method\":\"IO.read\",\"params\":{\"handle\":\"H\",\"size\":1048576}" + page +
            "{\"id\":13,\"method\":\"IO.close\",\"params\":{\"handle\":\"H\"}" + page +
            "{\"id\":14,\"method\":\"Browser.close\",\"params\":{}}\n");
}

// A page that went elsewhere all the same is not printed: the print fails
// and names where the page went, and the earlier PDF stays.
TEST_F(Pdf, APageThatMovedIsNotPrinted) {
  TempDir tools;
  ChangeDir here(dir_.path());
  write_file("out.pdf", "last week's PDF\n");
  const std::string url = repgen::print::file_url(dir_.file("report.html"));
  const std::string navigated = "{\"method\":\"Page.frameNavigated\",\"sessionId\":\"S\",\"params\":{\"frame\":{\"id\":\"F\",\"url\":\"";
  const std::string answers =
      kPageOpened +
      "{\"id\":5,\"result\":{\"frameId\":\"F\"}}\\0" +
      navigated + url + "\"}}}\\0" + navigated + "about:blank\"}}}\\0" +
      "{\"method\":\"Page.loadEventFired\",\"sessionId\":\"S\",\"params\":{}}\\0";
  setenv("REPGEN_CHROMIUM",
         fake_chromium(tools, "printf '" + answers + "' >&4\n/bin/cat <&3 >/dev/null\n").c_str(), 1);
  const command_test::CommandRun run = repgen(commands()[0]);
  EXPECT_EQ(run.exit, 1);
  EXPECT_TRUE(run.err.starts_with("repgen: out.pdf: the PDF was not printed: the report moved its "
                                  "page to about:blank, so that its print would not be the report"))
      << run.err;
  EXPECT_EQ(read_file("out.pdf"), "last week's PDF\n");
}

TEST_F(Pdf, UsageErrors) {
  ChangeDir here(dir_.path());
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::string out = dir_.file("report.html");
  // The report's companion file and record, as the run names them.
  const std::string written = std::filesystem::weakly_canonical(out).string();
  const std::string companion = written.substr(0, written.size() - 1) + "!";
  const std::string block = std::filesystem::weakly_canonical(dir_.file("block.html")).string();
  const std::vector<Case> cases = {
      {{"report", "--project", kProject, "--out", out, "--pdf", out},
       "repgen: " + out + ": is " + out + ", which the report is made from; choose another --pdf\n"},
      {{"report", "--project", kProject, "--out", "report.html", "--pdf", "./report.html"},
       "repgen: ./report.html: is report.html, which the report is made from; choose another "
       "--pdf\n"},
      {{"report", "--project", kProject, "--out", out, "--pdf", kTemplate},
       "repgen: " + kTemplate + ": is " + kTemplate +
           ", which the report is made from; choose another --pdf\n"},
      {{"report", "--project", kProject, "--out", out, "--pdf", "report.htm!"},
       "repgen: report.htm!: is " + companion +
           ", which the report is made from; choose another --pdf\n"},
      {{"report", "--project", kProject, "--out", out, "--pdf", out + ".repgen-open"},
       "repgen: " + out + ".repgen-open: is " + written +
           ".repgen-open, which the report is made from; choose another --pdf\n"},
      {{"report", "--project", kProject, "--out", out, "--pdf", out + ".repgen-lock"},
       "repgen: " + out + ".repgen-lock: is " + written +
           ".repgen-lock, which the report is made from; choose another --pdf\n"},
      {{"object", "--project", kProject, "--store", "process", "--object", "B-C101", "--out",
        "block.html", "--pdf", "block.html.repgen-open"},
       "repgen: block.html.repgen-open: is " + block +
           ".repgen-open, which the report is made from; choose another --pdf\n"},
      {{"report", "--project", kProject, "--out", out, "--no-finish", "--pdf", "out.pdf"},
       "repgen: out.pdf: --pdf prints a finished report; give it to repgen finish instead of "
       "--no-finish\n"},
  };
  for (const Case& c : cases) {
    const command_test::CommandRun run = repgen(c.args);
    EXPECT_EQ(run.exit, 2);
    EXPECT_EQ(run.err, c.err);
  }
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"report", "--project", kProject, "--out", out, "--paper", "letter"},
           {"report", "--project", kProject, "--out", out, "--pdf", "out.pdf", "--paper", "a3"}}) {
    const command_test::CommandRun run = repgen(args);
    EXPECT_EQ(run.exit, 2);
    EXPECT_NE(run.err.find("--paper"), std::string::npos) << run.err;
  }
  EXPECT_EQ(files_in(dir_.path()), std::set<std::string>{});
}

TEST(FileUrl, EscapesEveryByteThatIsNotPlain) {
  EXPECT_EQ(repgen::print::file_url("/tmp/a b/#1 100%.html"), "file:///tmp/a%20b/%231%20100%25.html");
  EXPECT_EQ(repgen::print::file_url("/srv/R\xC3\xA9sum\xC3\xA9?x=1&y;z.htm"),
            "file:///srv/R%C3%A9sum%C3%A9%3Fx%3D1%26y%3Bz.htm");
  EXPECT_EQ(repgen::print::file_url("/a/./b/../c-d_e~f.html"), "file:///a/c-d_e~f.html");
  TempDir dir;
  ChangeDir here(dir.path());
  EXPECT_EQ(repgen::print::file_url("r.html"), "file://" + dir.file("r.html"));
}

}  // namespace
