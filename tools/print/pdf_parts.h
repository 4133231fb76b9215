// The PDFs of a report printed in parts, joined into one with qpdf: the
// pages in order, "page N of M" stamped over the whole from the furniture
// PDFs, the named destinations of every part gathered (the links between
// parts go to them), one outline from the headings of every part, and the
// report's information.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "print/pdf_information.h"

namespace repgen::print {

// A heading of a part as its bookmark shows it: its level (1 to 6), its
// words, and the id of its element, the name of its destination.
struct PartHeading {
  int level = 1;
  std::string title;
  std::string id;
};

// A part's PDF as the join needs it: its pages, its named destinations
// (qpdf's JSON name, the page within the part from 0, and the rest of the
// destination after the page) and its catalog.
struct PartPdf {
  struct Destination {
    std::string name;
    std::string id;  // the name's own bytes
    long long page = 0;
    nlohmann::json view;
  };
  std::filesystem::path pdf;
  long long pages = 0;
  std::vector<Destination> destinations;
  nlohmann::json catalog;
  std::vector<PartHeading> headings;
};

// Reads what the join needs of a part Chromium printed into pdf. The work
// files go into folder. Throws Failure (kFailed) with the reason.
PartPdf read_part_pdf(const std::filesystem::path& qpdf, const std::filesystem::path& pdf,
                      const std::filesystem::path& folder);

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
// with the information. The work files go into folder. Throws
// Failure (kFailed) with the reason.
void join_parts(const std::filesystem::path& qpdf, const std::vector<PartPdf>& parts,
                const std::vector<FurniturePdf>& furniture, const std::filesystem::path& pdf,
                const PdfInformation& information, const std::filesystem::path& folder);

}  // namespace repgen::print
