// --pdf FILE and --paper: printing a finished HTML report to PDF with
// headless Chromium, with the print styles of the report's template.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

namespace repgen::print {

enum class Paper { kA4, kLetter };

struct PdfChoice {
  std::optional<std::filesystem::path> file;  // no PDF when unset
  Paper paper = Paper::kA4;
  // The PDF's creation and modification date (SOURCE_DATE_EPOCH); the time
  // of the print when unset.
  std::optional<std::time_t> date;
};

// Prints the complete report to choice.file (when set; a link: where it
// points), under a temporary name renamed when the PDF is complete, holding
// the PDF's lock (wait: until another run that holds it ends) and first
// removing what killed prints left beside it. Every page has the report's
// title above it and "page N of M" below; the PDF has bookmarks from the
// report's headings and tags for screen readers, and names repgen as its
// creator and producer. Chromium is the program named by REPGEN_CHROMIUM,
// else the browser installed on this system (find_installed_browser); qpdf,
// on the PATH, writes the PDF's information. On a terminal, a print that
// takes more than two seconds shows how far it is on standard error, and
// where the PDF is at the end. Throws Failure: bad input when there is no
// browser or qpdf (the message says what to install) or the PDF's folder
// cannot take it; kFailed when Chromium cannot print it.
void print_pdf(const std::filesystem::path& report, const PdfChoice& choice, bool wait);

// The file URL of a path made absolute, every byte but letters, digits and
// "-._~/:" written as %XX.
std::string file_url(const std::filesystem::path& path);

}  // namespace repgen::print
