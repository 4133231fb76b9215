#include "print/pdf_print.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/byte_text.h"
#include "base/native_path.h"
#include "files/failure.h"
#include "files/locked_output.h"
#include "print/browser_process.h"
#include "print/browser_profile.h"
#include "print/devtools_session.h"
#include "print/pdf_information.h"
#include "print/print_progress.h"
#include "print/page_guard.h"

namespace repgen::print {

using files::Failure;
using files::FailureKind;
using files::LockedOutput;
using files::kBadInput;
using files::kFailed;

namespace {

using Json = nlohmann::json;

constexpr const char* kProgramSetting = "REPGEN_CHROMIUM";
constexpr const char* kTimeoutSetting = "REPGEN_CHROMIUM_TIMEOUT";
// How long Chromium may stay silent (while it lays out and prints a large
// report, it is) before it is taken for wedged and ended.
constexpr int kDefaultTimeoutSeconds = 120;
constexpr int kMostTimeoutSeconds = 86400;

struct PaperSize {
  double width_inches;
  double height_inches;
};

PaperSize size_of(Paper paper) {
  if (paper == Paper::kLetter) return {8.5, 11.0};
  return {210 / 25.4, 297 / 25.4};
}

Failure cannot_print(const std::filesystem::path& pdf, FailureKind kind,
                          const std::string& reason) {
  return Failure(kind, host::path_text(pdf) + ": the PDF was not printed: " + reason);
}

std::filesystem::path chromium_program(const std::filesystem::path& pdf) {
  const char* setting = std::getenv(kProgramSetting);
  if (setting && *setting) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(host::native_path(setting), error))
      throw cannot_print(pdf, kBadInput,
                         std::string(kProgramSetting) + " names \"" + setting +
                             "\", which is not a program; " + kInstallBrowser);
    return std::filesystem::absolute(host::native_path(setting));
  }
  if (std::optional<std::filesystem::path> found = find_installed_browser()) return *found;
  throw cannot_print(pdf, kBadInput, kInstallBrowser);
}

// qpdf, or none where the print goes without it.
std::optional<std::filesystem::path> qpdf_program(const std::filesystem::path& pdf) {
  std::optional<std::filesystem::path> found = find_installed_qpdf();
  if (!found && kInstallQpdf) throw cannot_print(pdf, kBadInput, kInstallQpdf);
  return found;
}

std::chrono::seconds chromium_timeout(const std::filesystem::path& pdf) {
  const char* setting = std::getenv(kTimeoutSetting);
  if (!setting || !*setting) return std::chrono::seconds(kDefaultTimeoutSeconds);
  const std::string_view text = setting;
  int seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size() || seconds < 1 ||
      seconds > kMostTimeoutSeconds)
    throw cannot_print(pdf, kBadInput,
                       std::string(kTimeoutSetting) + " is \"" + setting +
                           "\", not a number of seconds; set it to a whole number from 1 to " +
                           std::to_string(kMostTimeoutSeconds) + ", or unset it for " +
                           std::to_string(kDefaultTimeoutSeconds));
  return std::chrono::seconds(seconds);
}

std::vector<std::string> chromium_arguments(const BrowserProfile& profile) {
  std::vector<std::string> args{"--headless",
                                "--disable-gpu",
                                "--no-first-run",
                                "--disable-background-networking",
                                "--disable-component-update",
                                "--disable-sync",
                                "--user-data-dir=" + host::path_text(profile.path()),
                                "--remote-debugging-pipe"};
  // Chromium refuses to start as root with its sandbox on; everyone else
  // keeps it.
  if (running_as_root()) args.emplace_back("--no-sandbox");
  return args;
}

// A chunk of the PDF that Chromium sent in base64.
std::string chunk_bytes(const std::string& text) {
  std::optional<std::string> bytes = host::from_base64(text);
  if (!bytes) throw Failure(kFailed, "Chromium sent a PDF chunk that is not base64");
  return std::move(*bytes);
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Chromium draws these in the margins of every page, each in a small page
// of its own that takes no style of the report: the report's title above,
// the page and the page count below, set in from the sides as far as the
// default template's page margins.
constexpr const char* kFurnitureStyle =
    "box-sizing:border-box;width:100%;padding:0 12mm;color:#5b6776;"
    "font:7.5pt 'DejaVu Sans','Segoe UI',Arial,sans-serif;white-space:nowrap;overflow:hidden;"
    "text-overflow:ellipsis;";
const std::string kHeaderTemplate = std::string("<div style=\"") + kFurnitureStyle +
                                    "max-width:60%;\"><span class=\"title\"></span></div>";
const std::string kFooterTemplate =
    std::string("<div style=\"") + kFurnitureStyle +
    "text-align:center;\">page <span class=\"pageNumber\"></span> of "
    "<span class=\"totalPages\"></span></div>";

struct PrintedPage {
  std::string title;                 // the report's own
  std::vector<std::string> refused;  // the addresses the page was refused
};

// Opens the report in a new page that may reach nothing but the report's
// own file, waits until it has loaded (the template's script has drawn by
// then) and writes its print to pdfPath.
PrintedPage print_page(DevToolsSession& devtools, const std::string& url, Paper paper,
                       const std::string& pdfPath, PrintProgress& progress) {
  const std::string target =
      devtools.call("Target.createTarget", {{"url", "about:blank"}})["targetId"];
  const std::string page =
      devtools.call("Target.attachToTarget", {{"targetId", target}, {"flatten", true}})["sessionId"];
  PageGuard guard(devtools, url, page);
  guard.start();
  devtools.call("Page.enable", Json::object(), page);
  progress.step("loading the report");
  const Json navigated = devtools.call("Page.navigate", {{"url", url}}, page);
  if (navigated.contains("errorText"))
    throw Failure(kFailed, "the report did not open: " + navigated["errorText"].get<std::string>());
  devtools.wait_for("Page.loadEventFired", page);
  guard.require_report();
  const Json title = devtools.call(
      "Runtime.evaluate", {{"expression", "document.title"}, {"returnByValue", true}}, page);
  const Json titleValue = title.value("result", Json::object()).value("value", Json());

  progress.step("laying out and printing the pages");
  const PaperSize size = size_of(paper);
  Json printed;
  try {
    printed = devtools.call("Page.printToPDF",
                            {{"paperWidth", size.width_inches},
                             {"paperHeight", size.height_inches},
                             {"printBackground", true},
                             {"preferCSSPageSize", false},
                             {"displayHeaderFooter", true},
                             {"headerTemplate", kHeaderTemplate},
                             {"footerTemplate", kFooterTemplate},
                             {"generateDocumentOutline", true},
                             {"generateTaggedPDF", true},
                             {"transferMode", "ReturnAsStream"}},
                            page);
  } catch (const Failure&) {
    // A page that moved away cannot be printed: that is the reason to give.
    guard.require_report();
    throw;
  }
  const std::string stream = printed.at("stream");
  File out(host::open_file(pdfPath, "wb"), &std::fclose);
  if (!out) throw Failure(kFailed, "the temporary PDF file cannot be opened");
  bool complete = false;
  std::size_t received = 0;
  while (!complete) {
    const Json chunk = devtools.call("IO.read", {{"handle", stream}, {"size", 1 << 20}}, page);
    const std::string data = chunk.value("data", std::string());
    const std::string bytes = chunk.value("base64Encoded", false) ? chunk_bytes(data) : data;
    if (std::fwrite(bytes.data(), 1, bytes.size(), out.get()) != bytes.size())
      throw Failure(kFailed, "the temporary PDF file cannot be written");
    received += bytes.size();
    progress.step("receiving the PDF, " + std::to_string(received >> 20) + " MB");
    complete = chunk.value("eof", false);
  }
  devtools.call("IO.close", {{"handle", stream}}, page);
  if (std::fclose(out.release()) != 0)
    throw Failure(kFailed, "the temporary PDF file cannot be written");
  guard.require_report();
  return {titleValue.is_string() ? titleValue.get<std::string>() : std::string(), guard.refused()};
}

// The PDF is complete by now: a browser that goes without a word is as good.
void close_browser(DevToolsSession& devtools) {
  try {
    devtools.call("Browser.close", Json::object());
  } catch (const Failure&) {
  }
}

// The last lines Chromium wrote, to show with a failure.
std::string last_lines(const std::filesystem::path& log) {
  std::ifstream in(log);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  std::string text;
  const std::size_t first = lines.size() > 3 ? lines.size() - 3 : 0;
  for (std::size_t i = first; i < lines.size(); ++i) text += "\n  " + lines[i];
  return text.empty() ? text : "; Chromium's last messages:" + text;
}

}  // namespace

std::string file_url(const std::filesystem::path& path) {
  // A URL escapes the bytes of UTF-8, not those of the host's 8-bit text (a
  // POSIX path gives its own bytes here).
  const std::u8string utf8 = std::filesystem::absolute(path).lexically_normal().generic_u8string();
  const std::string absolute(utf8.begin(), utf8.end());
  std::string url = "file://";
  if (absolute.empty() || absolute.front() != '/') url += '/';
  for (unsigned char c : absolute) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/' || c == ':';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%' + host::to_hex(std::string_view(reinterpret_cast<const char*>(&c), 1), true);
    }
  }
  return url;
}

void print_pdf(const std::filesystem::path& report, const PdfChoice& choice, bool wait) {
  if (!choice.file) return;
  const std::filesystem::path& pdf = *choice.file;
  const std::filesystem::path program = chromium_program(pdf);
  const std::optional<std::filesystem::path> qpdf = qpdf_program(pdf);
  const std::chrono::seconds timeout = chromium_timeout(pdf);
  LockedOutput staged(pdf, wait);
  PrintProgress progress(pdf);
  std::string failure;
  std::vector<std::string> refused;
  try {
    const BrowserProfile profile(staged.target());
    // Chromium's PDF, which qpdf writes anew beside the PDF with its
    // information; without qpdf it goes there itself.
    const std::filesystem::path printed =
        qpdf ? profile.path() / "printed.pdf" : std::filesystem::path(staged.path());
    PdfInformation information{{}, choice.date.value_or(std::time(nullptr))};
    try {
      progress.step("starting Chromium");
      BrowserProcess browser(program, chromium_arguments(profile), profile.log());
      DevToolsSession devtools(browser, timeout);
      PrintedPage page = print_page(devtools, file_url(report), choice.paper,
                                    host::path_text(printed), progress);
      information.title = std::move(page.title);
      refused = std::move(page.refused);
      close_browser(devtools);
      browser.finish();
    } catch (const std::exception& e) {
      failure = e.what() + last_lines(profile.log());
    }
    if (failure.empty() && qpdf) {
      if (information.title.empty()) information.title = host::path_text(report.filename());
      progress.step("writing the PDF's information");
      write_pdf_information(*qpdf, printed, staged.path(), information, profile.path());
    }
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) throw cannot_print(pdf, kFailed, failure);
  staged.commit();
  progress.done();
  if (!refused.empty())
    std::cerr << "repgen: " << host::path_text(pdf)
              << ": printed the report alone; the print refused what it asked for beyond its "
                 "own file: "
              << refused_summary(refused) << '\n';
}

}  // namespace repgen::print
