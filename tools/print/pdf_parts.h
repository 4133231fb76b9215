// The PDFs of a report printed in parts, joined into one with qpdf's
// library (POSIX only: Windows has no qpdf, and prints in one job): the
// pages in order, "page N of M" stamped over the whole from the furniture
// PDFs, the named destinations of every part gathered (the links between
// parts go to them), one outline from the headings of every part, and the
// report's information.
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

// Joins the parts in order into pdf, each page under its furniture page,
// with the information, in one pass of qpdf's library over the parts (each
// part's file is open only while it is read). Throws Failure (kFailed) with
// the reason.
void join_parts(const std::vector<PartPdf>& parts, const std::vector<FurniturePdf>& furniture,
                const std::filesystem::path& pdf, const PdfInformation& information);

}  // namespace repgen::print
