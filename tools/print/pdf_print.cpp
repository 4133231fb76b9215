#include "print/pdf_print.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_set>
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
#include "print/pdf_parts.h"
#include "print/report_parts.h"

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

std::vector<std::string> chromium_arguments(const std::filesystem::path& userData) {
  std::vector<std::string> args{"--headless",
                                "--disable-gpu",
                                "--no-first-run",
                                "--disable-background-networking",
                                "--disable-component-update",
                                "--disable-sync",
                                "--user-data-dir=" + host::path_text(userData),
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
// A part's foot stays empty: the page numbers of the whole are stamped over
// it once every part is printed. (An empty template would be Chromium's
// own foot.)
const std::string kEmptyTemplate = "<span></span>";

// A report printed in parts goes in parts of a few items to browsers side by
// side, one for about every two cores (each keeps its renderer and its own
// process busy), as many as the memory allows: each takes up to some
// 300 MB, the print stays within 2 GB, and it takes no more than half the
// memory the system has free. Its page numbers go in pieces of this many
// pages.
constexpr std::size_t kMostBrowsers = 5;
constexpr std::uint64_t kBrowserMemory = 300ull << 20;
constexpr long long kFurniturePages = 400;

std::size_t browser_count() {
  std::size_t count = std::min<std::size_t>(kMostBrowsers, std::thread::hardware_concurrency() / 2);
  if (const std::optional<std::uint64_t> free = available_memory())
    count = std::min<std::size_t>(count, *free / 2 / kBrowserMemory);
  return std::max<std::size_t>(1, count);
}

// What a print is of: the whole report in one, a part of it, or a part's
// furniture, the page numbers of the whole.
enum class PrintKind { kWhole, kPart, kFurniture };

struct PrintJob {
  std::filesystem::path html;
  std::filesystem::path pdf;
  PrintKind kind = PrintKind::kWhole;
  int number = 1;       // the part's, from 1
  bool gather = false;  // bring back the part's items for the first part's summary
  // The ids of the whole report, of which a part's links may lead to any.
  const std::unordered_set<std::string>* places = nullptr;
  // Of a part that begins within the contents: the contents lines before it.
  std::vector<std::size_t> contentsBefore;
};

struct PrintedPage {
  std::string title;                 // the report's own
  std::vector<std::string> refused;  // the addresses the page was refused
  std::vector<PartHeading> headings; // of a part
  std::string gathered;              // of a part, for the first part's summary
};

// The places that a part's links lead to and that the part does not have.
constexpr const char* kMissingPlaces = R"js((function () {
  var missing = new Set();
  document.querySelectorAll('a[href^="#"]').forEach(function (link) {
    var name = link.getAttribute("href").slice(1);
    try { name = decodeURIComponent(name); } catch (e) {}
    if (name && !document.getElementById(name) && document.getElementsByName(name).length === 0) missing.add(name);
  });
  return JSON.stringify(Array.from(missing));
})())js";

// Run in a part before it is printed, as on paper. A link to a place in
// another part keeps its destination's name when an element of the page
// has it, so that the joined PDF can lead it there: each such place gets a
// hidden element. Each heading shown comes back, as the bookmarks show
// headings, with an id (one is given where it has none) and a hidden link
// to it: Chromium names in the PDF only the places that a link leads to.
// A heading's words are those shown, read from the styles alone (what is
// not displayed or not visible left out, upper or lower case as the style
// sets it): reading them as laid out would lay the part out once more
// before its print lays it out.
// With GATHER, the part's item headings and summary cost tables come back
// as HTML, for the first part's summary of the whole report.
// A part that begins within the contents (COUNTS: the contents lines before
// it in the whole report, then within each element opened again at its
// start, the part's first elements one in the other) numbers its entries
// on: each counter that its first entry counts on is set, in the innermost
// element opened again, to what it counts in the whole report there, by the
// lines within the element that starts it anew (or within the whole
// report).
constexpr const char* kPreparePart = R"js((function (part, gather, places, counts) {
  function counters(text) {
    var found = [], pair = /(-?[A-Za-z_][\w-]*)(?:\s+(-?\d+))?/g, match;
    while ((match = pair.exec(text))) if (match[1] !== "none") found.push([match[1], match[2] === undefined ? 1 : Number(match[2])]);
    return found;
  }
  if (counts.length > 0) {
    var chain = [document.body];
    for (var i = 1; i < counts.length && chain[i - 1]; i++) chain.push(chain[i - 1].firstElementChild);
    var innermost = chain[chain.length - 1];
    var entry = innermost && innermost.firstElementChild;
    if (chain.length === counts.length && entry) {
      var sets = [];
      counters(getComputedStyle(entry).counterIncrement).forEach(function (counter) {
        if (counter[0] === "list-item") return;
        var level = chain.length - 1;
        while (level > 0 && !counters(getComputedStyle(chain[level]).counterReset).some(function (reset) {
          return reset[0] === counter[0];
        })) level--;
        sets.push(counter[0] + " " + counter[1] * counts[level]);
      });
      if (sets.length > 0) innermost.style.counterSet = sets.join(" ");
      // They continue boxes begun in the part before: like a box broken
      // across pages, none shows its top edge. A contents box goes, as the
      // template's script puts the first part's, into an overview with what
      // follows it up to the next element; on paper the overview leaves
      // nothing of the box below its last line to fall onto a page of its
      // own.
      chain.slice(1).forEach(function (element) {
        element.style.marginTop = "0";
        element.style.paddingTop = "0";
        element.style.borderTop = "none";
      });
      var box = chain[1];
      if (box && box.matches("nav.contents") && !box.closest(".overview")) {
        var overview = document.createElement("div");
        overview.className = "overview";
        box.parentNode.insertBefore(overview, box);
        for (var node = box; node && (node.nodeType !== 1 || node.matches("nav.contents")); node = overview.nextSibling)
          overview.appendChild(node);
      }
    }
  }
  places.forEach(function (name) {
    var place = document.createElement("span");
    place.id = name;
    place.hidden = true;
    document.body.appendChild(place);
  });
  function shownText(node) {
    var text = "";
    node.childNodes.forEach(function (child) {
      if (child.nodeType === Node.TEXT_NODE) {
        var style = getComputedStyle(child.parentElement);
        if (style.visibility !== "visible") return;
        var words = child.nodeValue;
        text += style.textTransform === "uppercase" ? words.toUpperCase()
              : style.textTransform === "lowercase" ? words.toLowerCase() : words;
      } else if (child.nodeType === Node.ELEMENT_NODE && getComputedStyle(child).display !== "none") {
        text += child.tagName === "BR" ? " " : shownText(child);
      }
    });
    return text;
  }
  var headings = [], given = 0;
  document.querySelectorAll("h1, h2, h3, h4, h5, h6").forEach(function (heading) {
    if (!heading.checkVisibility()) return;
    var title = shownText(heading).replace(/\s+/g, " ").trim();
    if (!title) return;
    if (!heading.id) heading.id = "repgen-part-" + part + "-heading-" + (++given);
    headings.push([Number(heading.tagName.charAt(1)), title, heading.id]);
  });
  headings.forEach(function (heading) {
    var link = document.createElement("a");
    link.href = "#" + encodeURIComponent(heading[2]);
    link.hidden = true;
    document.body.appendChild(link);
  });
  var gathered = "";
  if (gather) document.querySelectorAll("h2.item, [id^='SummaryCosts']").forEach(function (heading) {
    if (heading.matches("h2.item")) { gathered += heading.outerHTML; return; }
    var table = heading.nextElementSibling;
    if (!table || table.tagName !== "TABLE") return;
    var copy = table.cloneNode(true);
    if (copy.caption) copy.caption.remove();
    gathered += heading.outerHTML + copy.outerHTML;
  });
  return JSON.stringify({ headings: headings, gathered: gathered });
}))js";

Json print_parameters(PrintKind kind, Paper paper) {
  const PaperSize size = size_of(paper);
  Json parameters = {{"paperWidth", size.width_inches},
                     {"paperHeight", size.height_inches},
                     {"printBackground", true},
                     {"preferCSSPageSize", false},
                     {"transferMode", "ReturnAsStream"}};
  // The browser tags a PDF unless told not to, and tagging takes it as long
  // again as the print. A part's tags would not survive the join (nor its
  // outline: the joined PDF gets an outline of its own).
  if (kind != PrintKind::kWhole) parameters["generateTaggedPDF"] = false;
  if (kind == PrintKind::kFurniture) {
    for (const char* margin : {"marginTop", "marginBottom", "marginLeft", "marginRight"})
      parameters[margin] = 0;
    return parameters;
  }
  parameters["displayHeaderFooter"] = true;
  parameters["headerTemplate"] = kHeaderTemplate;
  if (kind == PrintKind::kPart) {
    parameters["footerTemplate"] = kEmptyTemplate;
    return parameters;
  }
  parameters["footerTemplate"] = kFooterTemplate;
  parameters["generateDocumentOutline"] = true;
  parameters["generateTaggedPDF"] = true;
  return parameters;
}

// The text an evaluation in the page gave back, or "".
std::string evaluated_text(const Json& evaluated) {
  const Json value = evaluated.value("result", Json::object()).value("value", Json());
  return value.is_string() ? value.get<std::string>() : std::string();
}

// What the part's preparation brought back.
void read_prepared(const Json& evaluated, PrintedPage& printed) {
  const Json prepared = Json::parse(evaluated_text(evaluated), nullptr, false);
  if (!prepared.is_object()) throw Failure(kFailed, "the part of the report could not be prepared");
  for (const Json& heading : prepared.value("headings", Json::array()))
    if (heading.is_array() && heading.size() == 3 && heading[0].is_number_integer() &&
        heading[1].is_string() && heading[2].is_string())
      printed.headings.push_back({heading[0].get<int>(), heading[1].get<std::string>(),
                                  heading[2].get<std::string>()});
  printed.gathered = prepared.value("gathered", std::string());
}

// Opens the document in a new page that may reach nothing but the
// document's own file, waits until it has loaded (the template's script has
// drawn by then), writes its print to the job's PDF and closes the page.
PrintedPage print_page(DevToolsSession& devtools, const PrintJob& job, Paper paper,
                       PrintProgress* progress) {
  const std::string url = file_url(job.html);
  const std::string target =
      devtools.call("Target.createTarget", {{"url", "about:blank"}})["targetId"];
  const std::string page =
      devtools.call("Target.attachToTarget", {{"targetId", target}, {"flatten", true}})["sessionId"];
  PageGuard guard(devtools, url, page);
  guard.start();
  devtools.call("Page.enable", Json::object(), page);
  if (progress) progress->step("loading the report");
  const Json navigated = devtools.call("Page.navigate", {{"url", url}}, page);
  if (navigated.contains("errorText"))
    throw Failure(kFailed, "the report did not open: " + navigated["errorText"].get<std::string>());
  devtools.wait_for("Page.loadEventFired", page);
  guard.require_report();
  PrintedPage printed;
  const Json title = devtools.call(
      "Runtime.evaluate", {{"expression", "document.title"}, {"returnByValue", true}}, page);
  const Json titleValue = title.value("result", Json::object()).value("value", Json());
  if (titleValue.is_string()) printed.title = titleValue.get<std::string>();
  if (job.kind == PrintKind::kPart) {
    devtools.call("Emulation.setEmulatedMedia", {{"media", "print"}}, page);
    // Only the places the report has elsewhere: a link to none stays out
    // of the PDF, as it would in a print of the whole.
    Json places = Json::array();
    const Json missing = Json::parse(evaluated_text(devtools.call(
        "Runtime.evaluate", {{"expression", kMissingPlaces}, {"returnByValue", true}}, page)),
                                     nullptr, false);
    if (missing.is_array())
      for (const Json& name : missing)
        if (name.is_string() && job.places && job.places->count(name.get<std::string>()))
          places.push_back(name);
    const std::string expression = std::string(kPreparePart) + "(" + std::to_string(job.number) +
                                   ", " + (job.gather ? "true" : "false") + ", " +
                                   places.dump(-1, ' ', false, Json::error_handler_t::replace) + ", " +
                                   Json(job.contentsBefore).dump() + ")";
    read_prepared(devtools.call("Runtime.evaluate",
                                {{"expression", expression}, {"returnByValue", true}}, page),
                  printed);
  }

  if (progress) progress->step("laying out and printing the pages");
  Json result;
  try {
    result = devtools.call("Page.printToPDF", print_parameters(job.kind, paper), page);
  } catch (const Failure&) {
    // A page that moved away cannot be printed: that is the reason to give.
    guard.require_report();
    throw;
  }
  const std::string stream = result.at("stream");
  File out(host::open_file(host::path_text(job.pdf), "wb"), &std::fclose);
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
    if (progress) progress->step("receiving the PDF, " + std::to_string(received >> 20) + " MB");
    complete = chunk.value("eof", false);
  }
  devtools.call("IO.close", {{"handle", stream}}, page);
  if (std::fclose(out.release()) != 0)
    throw Failure(kFailed, "the temporary PDF file cannot be written");
  guard.require_report();
  printed.refused = guard.refused();
  if (job.kind != PrintKind::kWhole) devtools.call("Target.closeTarget", {{"targetId", target}});
  return printed;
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

// What the browsers of a print share.
struct PrintSetup {
  std::filesystem::path program;
  std::chrono::seconds timeout;
  Paper paper;
  std::filesystem::path folder;  // the print's own, for the browsers' profiles
};

// Prints the jobs with up to `browsers` browsers side by side, each in a
// thread of its own with a profile of its own, each job in a page of its
// own that is closed after it, so that the browser gives its memory back.
// A part's PDF is read for the join as soon as it is printed. After a
// failure no job is begun; the first failure is thrown as
// Failure (kFailed) once every browser has stopped.
std::vector<PrintedPage> print_jobs(const PrintSetup& setup, const std::vector<PrintJob>& jobs,
                                    std::size_t browsers, std::vector<PartPdf>* parts, PrintProgress& progress,
                                    const std::string& words, std::size_t before, std::size_t total) {
  std::vector<PrintedPage> printed(jobs.size());
  std::mutex mutex;
  std::size_t next = 0, done = 0;
  std::string failure;
  static std::atomic<int> crews{0};
  const int crew = ++crews;
  auto work = [&](std::size_t worker) {
    const std::filesystem::path folder =
        setup.folder / ("browser-" + std::to_string(crew) + "-" + std::to_string(worker));
    try {
      std::filesystem::create_directory(folder);
      BrowserProcess browser(setup.program, chromium_arguments(folder), folder / "chromium.log");
      DevToolsSession devtools(browser, setup.timeout);
      try {
        while (true) {
          std::size_t index = 0;
          {
            const std::lock_guard<std::mutex> lock(mutex);
            if (next == jobs.size() || !failure.empty()) break;
            index = next++;
          }
          printed[index] = print_page(devtools, jobs[index], setup.paper, nullptr);
          if (parts) {
            PartPdf part = read_part_pdf(jobs[index].pdf);
            part.headings = std::move(printed[index].headings);
            (*parts)[index] = std::move(part);
          }
          const std::lock_guard<std::mutex> lock(mutex);
          ++done;
          progress.step(words + ", " + std::to_string(before + done) + " of " + std::to_string(total) +
                        " done");
        }
        close_browser(devtools);
        browser.finish();
      } catch (const std::exception& e) {
        const std::lock_guard<std::mutex> lock(mutex);
        if (failure.empty()) failure = e.what() + last_lines(folder / "chromium.log");
      }
    } catch (const std::exception& e) {
      const std::lock_guard<std::mutex> lock(mutex);
      if (failure.empty()) failure = e.what();
    }
  };
  std::vector<std::thread> threads;
  const std::size_t count = std::max<std::size_t>(1, std::min(browsers, jobs.size()));
  for (std::size_t worker = 1; worker < count; ++worker) threads.emplace_back(work, worker);
  work(0);
  for (std::thread& thread : threads) thread.join();
  if (!failure.empty()) throw Failure(kFailed, failure);
  return printed;
}

// The report in parts, each printed by itself, joined into pdf. The first
// part, which sums up the whole report, goes last, with the items of the
// others gathered into it out of sight; then the page numbers of the whole.
PrintedPage print_in_parts(const PrintSetup& setup, const std::vector<ReportPart>& files,
                           const std::filesystem::path& pdf,
                           PdfInformation& information, PrintProgress& progress) {
  const std::filesystem::path& folder = setup.folder;
  std::unordered_set<std::string> ids;
  for (const ReportPart& file : files) add_element_ids(file.file, ids);
  auto job = [&](std::size_t index, bool gather) {
    std::filesystem::path out = files[index].file;
    out.replace_extension(".pdf");
    return PrintJob{files[index].file, out, PrintKind::kPart, static_cast<int>(index + 1), gather, &ids,
                    files[index].contentsBefore};
  };
  std::vector<PrintJob> rest;
  for (std::size_t i = 1; i < files.size(); ++i) rest.push_back(job(i, true));
  std::vector<PartPdf> parts(files.size());
  std::vector<PartPdf> restParts(rest.size());
  const std::string words = "printing the report in parts";
  progress.step(words + ", 0 of " + std::to_string(files.size()) + " done");
  const std::size_t browsers = browser_count();
  std::vector<PrintedPage> printed =
      print_jobs(setup, rest, browsers, &restParts, progress, words, 0, files.size());
  {
    std::ofstream first(files.front().file, std::ios::binary | std::ios::app);
    first << "<div hidden>";
    for (const PrintedPage& page : printed) first << page.gathered;
    first << "</div>";
    if (!first.flush()) throw Failure(kFailed, "a part of the report cannot be written");
  }
  std::vector<PartPdf> firstPart(1);
  PrintedPage whole =
      print_jobs(setup, {job(0, false)}, 1, &firstPart, progress, words, rest.size(), files.size())
          .front();
  parts.front() = std::move(firstPart.front());
  for (std::size_t i = 0; i < restParts.size(); ++i) parts[i + 1] = std::move(restParts[i]);
  for (PrintedPage& page : printed)
    for (std::string& url : page.refused)
      if (std::find(whole.refused.begin(), whole.refused.end(), url) == whole.refused.end())
        whole.refused.push_back(std::move(url));

  long long total = 0;
  for (const PartPdf& part : parts) total += part.pages;
  const PaperSize size = size_of(setup.paper);
  std::vector<PrintJob> furnitureJobs;
  std::vector<FurniturePdf> furniture;
  for (long long first = 1; first <= total; first += kFurniturePages) {
    const long long last = std::min(total, first + kFurniturePages - 1);
    const std::string name = "furniture-" + std::to_string(furniture.size() + 1);
    const std::filesystem::path html = folder / (name + ".html");
    std::ofstream out(html, std::ios::binary);
    out << furniture_html(first, last, total, size.width_inches, size.height_inches);
    if (!out.flush()) throw Failure(kFailed, "the page numbers cannot be written");
    furnitureJobs.push_back({html, folder / (name + ".pdf"), PrintKind::kFurniture, 0, false, nullptr, {}});
    furniture.push_back({folder / (name + ".pdf"), first, last});
  }
  print_jobs(setup, furnitureJobs, browsers, nullptr, progress, "numbering the pages", 0,
             furnitureJobs.size());
  information.title = whole.title;
  if (information.title.empty()) information.title = host::path_text(files.front().file.filename());
  progress.step("joining the parts");
  join_parts(parts, furniture, pdf, information);
  return whole;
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
    const PrintSetup setup{program, timeout, choice.paper, profile.path()};
    PdfInformation information{{}, choice.date.value_or(std::time(nullptr))};
    // A report of many items goes in parts, joined by qpdf.
    const std::vector<ReportPart> parts = qpdf ? write_report_parts(report, profile.path()) : std::vector<ReportPart>();
    if (!parts.empty()) {
      try {
        refused = print_in_parts(setup, parts, staged.path(), information, progress).refused;
      } catch (const std::exception& e) {
        failure = e.what();
      }
    } else {
      // Chromium's PDF, which qpdf writes anew beside the PDF with its
      // information; without qpdf it goes there itself.
      const std::filesystem::path printed =
          qpdf ? profile.path() / "printed.pdf" : std::filesystem::path(staged.path());
      try {
        progress.step("starting Chromium");
        BrowserProcess browser(program, chromium_arguments(profile.path()), profile.log());
        DevToolsSession devtools(browser, timeout);
        PrintedPage page =
            print_page(devtools, {report, printed, PrintKind::kWhole, 1, false, nullptr, {}}, choice.paper, &progress);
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
