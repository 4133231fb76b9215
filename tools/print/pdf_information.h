// The PDF's information dictionary as repgen writes it. Chromium writes its
// own (its user agent as the creator, the time of the print); qpdf puts this
// in its place and gives the file an identifier made from its content, so
// that one report printed with one SOURCE_DATE_EPOCH is one PDF, byte for
// byte.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

namespace repgen::print {

struct PdfInformation {
  std::string title;  // the report's own, UTF-8
  std::time_t date;   // creation and modification
};

// "D:YYYYMMDDHHmmSSZ", the PDF's form of a date, in UTC.
std::string pdf_date(std::time_t date);

// Writes printed, Chromium's PDF, to pdf with information in place, through
// the qpdf program; folder, private to this print, takes qpdf's files.
// Throws Failure (kFailed) with the reason.
void write_pdf_information(const std::filesystem::path& qpdf, const std::filesystem::path& printed,
                           const std::filesystem::path& pdf, const PdfInformation& information,
                           const std::filesystem::path& folder);

}  // namespace repgen::print
