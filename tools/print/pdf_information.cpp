/*
 * Replaces a PDF's information dictionary in two runs of qpdf. The first shows the trailer, from
 * which the catalog's reference and the object count are cut as text; the second applies a JSON
 * update that adds an information object and points the trailer to it. Both go through run_qpdf,
 * which turns a failed run into a Failure. The working files have fixed names within folder, so
 * two prints at once must not share it.
 */
#include "print/pdf_information.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/native_path.h"
#include "files/failure.h"
#include "print/browser_process.h"

namespace repgen::print {

using files::Failure;
using files::kFailed;

namespace {

using Json = nlohmann::json;

// qpdf's exit statuses: done, and done with warnings about the input.
constexpr int kQpdfDone = 0;
constexpr int kQpdfWarned = 3;

// A file that cannot be opened reads as empty text: run_qpdf then reports the failure without
// qpdf's words, and read_pdf_trailer fails for want of a root.
std::string file_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What follows key in qpdf's print of a dictionary ("<< /Root 1 0 R /Size
// 9 >>"), up to the next key or the end.
std::string entry_of(const std::string& dictionary, const std::string& key) {
  // The space keeps a longer key that starts the same from matching. In "<< /Root 1 0 R /Size 9
  // >>" the root runs up to the next slash and loses its trailing space, giving "1 0 R"; the size
  // ends at ">" and gives "9".
  const std::size_t at = dictionary.find(key + " ");
  if (at == std::string::npos) return {};
  const std::size_t from = at + key.size() + 1;
  // This suits references and plain numbers; a value with a slash of its own would be cut there.
  std::size_t to = dictionary.find_first_of("/>", from);
  if (to == std::string::npos) to = dictionary.size();
  std::string value = dictionary.substr(from, to - from);
  while (!value.empty() && value.back() == ' ') value.pop_back();
  return value;
}

}  // namespace

void run_qpdf(const std::filesystem::path& qpdf, const std::vector<std::string>& args,
              const std::filesystem::path& output, const std::string& what) {
  const int status = run_program(qpdf, args, output);
  if (status == kQpdfDone || status == kQpdfWarned) return;
  std::string said = file_text(output);
  while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
  throw Failure(kFailed, "qpdf could not " + what + (said.empty() ? std::string() : ": " + said));
}

// The trailer as qpdf shows it reads only the cross-reference table, which a
// JSON description of the file would not: it reads every object.
PdfTrailer read_pdf_trailer(const std::filesystem::path& qpdf, const std::filesystem::path& printed,
                            const std::filesystem::path& folder) {
  const std::filesystem::path output = folder / "trailer.txt";
  run_qpdf(qpdf, {"--show-object=trailer", host::path_text(printed)}, output,
           "write the PDF's information");
  const std::string dictionary = file_text(output);
  PdfTrailer trailer{entry_of(dictionary, "/Root"), 0};
  const std::string size = entry_of(dictionary, "/Size");
  // The whole text must be one number: "9 0 R" stops at the space, short of the end, and an empty
  // text is an error.
  const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), trailer.size);
  if (trailer.root.empty() || error != std::errc() || end != size.data() + size.size() ||
      trailer.size < 1)
    throw Failure(kFailed, "qpdf did not describe the PDF Chromium printed");
  return trailer;
}

std::string pdf_date(std::time_t date) {
  // The result is null when the year does not fit the calendar structure.
  const std::tm* utc = std::gmtime(&date);
  if (!utc) throw Failure(kFailed, "the PDF's date is out of range");
  char text[32];
  // Date 0 gives "D:19700101000000Z", 17 characters, so the buffer has room for longer years too.
  std::strftime(text, sizeof text, "D:%Y%m%d%H%M%SZ", utc);
  return text;
}

std::vector<std::pair<std::string, std::string>> information_entries(const PdfInformation& information) {
  const std::string date = pdf_date(information.date);
  const std::string repgen = std::string("repgen ") + REPGEN_VERSION_TEXT;
  return {{"/Title", information.title},
          {"/Creator", repgen},
          {"/Producer", repgen},
          {"/CreationDate", date},
          {"/ModDate", date}};
}

void write_pdf_information(const std::filesystem::path& qpdf, const std::filesystem::path& printed,
                           const std::filesystem::path& pdf, const PdfInformation& information,
                           const std::filesystem::path& folder, const PdfObjects& more) {
  const PdfTrailer trailer = read_pdf_trailer(qpdf, printed, folder);
  // A new object for the information; Chromium's, no longer named by the
  // trailer, is left out of the file, and its identifier is made anew.
  const long long highest = trailer.size - 1;
  // The number must be free in the printed PDF and among the added objects. With a trailer size of
  // 12 and nothing added, the information becomes object 12 and the new size is 13; with added
  // objects up to a size of 15, it becomes 15 and the size 16. The highest number stays 11 in both
  // cases, as it describes the PDF before the update.
  const long long number = std::max(trailer.size, more.size);
  const std::string object = std::to_string(number) + " 0 R";
  Json entries = Json::object();
  // The "u:" marks the value as Unicode text in qpdf's JSON; without it a title such as "1 0 R"
  // would be read as a reference.
  for (const auto& [key, value] : information_entries(information)) entries[key] = "u:" + value;
  Json update = {
      {"qpdf",
       {{{"jsonversion", 2},
         {"pushedinheritedpageresources", false},
         {"calledgetallpages", false},
         {"maxobjectid", highest}},
        {{"obj:" + object, {{"value", entries}}},
         {"trailer",
          {{"value", {{"/Info", object}, {"/Root", trailer.root}, {"/Size", number + 1}}}}}}}}};
  // Element 1 of the array holds the objects. An entry here would overwrite one of the same key,
  // which is why the information's number starts at or above more.size.
  for (const auto& [key, value] : more.objects.items()) update["qpdf"][1][key] = value;
  const std::filesystem::path updateFile = folder / "information.json";
  {
    // The inner block closes the file before qpdf opens it.
    std::ofstream out(updateFile, std::ios::binary);
    // Bytes of a title that are not valid UTF-8 become replacement characters, where the default
    // handling would throw.
    out << update.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Flushing brings out a write error, such as a full disk, before qpdf runs; a file that could
    // not be opened fails here as well.
    if (!out.flush()) throw Failure(kFailed, "the PDF's information cannot be written");
  }
  run_qpdf(qpdf,
           {"--deterministic-id", "--update-from-json=" + host::path_text(updateFile),
            host::path_text(printed), host::path_text(pdf)},
           folder / "qpdf.log", "write the PDF's information");
}

}  // namespace repgen::print
