// The PDFs of a report printed in parts, joined into one, read through
// qpdf's library (POSIX only: Windows has no qpdf, and prints in one job):
// the pages in order, "page N of M" stamped over the whole from the
// furniture PDFs, the named destinations of every part gathered (the links
// between parts go to them), one outline from the headings of every part,
// and the report's information.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "print/pdf_information.h"

namespace repgen::print {

// A heading of a part as its bookmark shows it: its level (1 to 6), its
// words, and the id of its element, the name of its destination.
struct PartHeading {
  int level = 1;
  std::string title;
  std::string id;
};

// A part's PDF as the join needs it: its pages, its named destinations (the
// name's own bytes, the page within the part from 0, and the rest of the
// destination after the page, in the PDF's words) and the wishes of its
// catalog to the reader (key and value, in the PDF's words).
struct PartPdf {
  struct Destination {
    std::string id;
    long long page = 0;
    std::string view;
  };
  std::filesystem::path pdf;
  std::string version;  // "1.4"
  long long pages = 0;
  std::vector<Destination> destinations;
  std::vector<std::pair<std::string, std::string>> wishes;
  std::vector<PartHeading> headings;
};

// Reads what the join needs of a part Chromium printed into pdf, through
// qpdf's library. Throws Failure (kFailed) with the reason.
PartPdf read_part_pdf(const std::filesystem::path& pdf);

// A page of HTML for the browser to print: pages first to last of total,
// each blank but for "page N of M" at its foot, on paper of the given size
// in inches with no margins.
std::string furniture_html(long long first, long long last, long long total, double widthInches,
                           double heightInches);

// A furniture PDF and the pages of the whole it is for, from 1.
struct FurniturePdf {
  std::filesystem::path pdf;
  long long first = 1;
  long long last = 1;
};

// Joins the parts in order into pdf, each page under its furniture page
// (the furniture's first to last for the pages of the whole from first to
// last), with the information. The joined PDF is written as the parts are
// read, one part and one furniture file open at a time, so that what the
// join holds does not grow with the document: of the parts read, the
// numbers of their pages and their destinations. Throws Failure (kFailed)
// with the reason: a part or furniture file that cannot be read, a page
// without its furniture, the PDF not written (pdf is then incomplete: the
// caller writes it under a temporary name).
void join_parts(const std::vector<PartPdf>& parts, const std::vector<FurniturePdf>& furniture,
                const std::filesystem::path& pdf, const PdfInformation& information);

}  // namespace repgen::print
