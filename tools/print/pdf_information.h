// The PDF's information dictionary as repgen writes it. Chromium writes its
// own (its user agent as the creator, the time of the print); qpdf puts this
// in its place and gives the file an identifier made from its content, so
// that one report printed with one SOURCE_DATE_EPOCH is one PDF, byte for
// byte.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace repgen::print {

struct PdfInformation {
  std::string title;  // the report's own, UTF-8
  std::time_t date;   // creation and modification
};

// "D:YYYYMMDDHHmmSSZ", the PDF's form of a date, in UTC.
std::string pdf_date(std::time_t date);

// The entries of the information dictionary (key, text in UTF-8): the
// title, repgen and its version as creator and producer, and the dates.
std::vector<std::pair<std::string, std::string>> information_entries(const PdfInformation& information);

// A PDF's catalog ("N G R") and object count, from its trailer.
struct PdfTrailer {
  std::string root;
  long long size = 0;  // one more than the highest object number
};

// Objects to write into a PDF beside its information, in qpdf's JSON
// ("obj:N 0 R": {"value": ...}), numbered below size: new ones from the
// trailer's size on, or the PDF's own (its catalog) in their place.
struct PdfObjects {
  nlohmann::json objects = nlohmann::json::object();
  long long size = 0;
};

// Runs qpdf with args, its output into output; what is the step, for the
// message when qpdf fails. Throws Failure (kFailed) with qpdf's words.
void run_qpdf(const std::filesystem::path& qpdf, const std::vector<std::string>& args,
              const std::filesystem::path& output, const std::string& what);

// The trailer of pdf, as qpdf shows it (reading only the cross-reference
// table). Throws Failure (kFailed) with the reason.
PdfTrailer read_pdf_trailer(const std::filesystem::path& qpdf, const std::filesystem::path& pdf,
                            const std::filesystem::path& folder);

// Writes printed, Chromium's PDF, to pdf with information in place (and the
// objects of more), through the qpdf program; folder, private to this
// print, takes qpdf's files. Throws Failure (kFailed) with the reason.
void write_pdf_information(const std::filesystem::path& qpdf, const std::filesystem::path& printed,
                           const std::filesystem::path& pdf, const PdfInformation& information,
                           const std::filesystem::path& folder, const PdfObjects& more = {});

}  // namespace repgen::print
