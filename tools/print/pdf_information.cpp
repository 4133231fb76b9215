#include "print/pdf_information.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/native_path.h"
#include "print/browser_process.h"

namespace repgen::cli {

namespace {

using Json = nlohmann::json;

// qpdf's exit statuses: done, and done with warnings about the input.
constexpr int kQpdfDone = 0;
constexpr int kQpdfWarned = 3;

std::string file_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs qpdf; its output when it fails, in the message.
void run_qpdf(const std::filesystem::path& qpdf, const std::vector<std::string>& args,
              const std::filesystem::path& output) {
  const int status = run_program(qpdf, args, output);
  if (status == kQpdfDone || status == kQpdfWarned) return;
  std::string said = file_text(output);
  while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
  throw std::runtime_error("qpdf could not write the PDF's information" +
                           (said.empty() ? std::string() : ": " + said));
}

// The PDF's trailer and its highest object number, from qpdf's JSON.
std::pair<Json, long long> trailer_of(const std::filesystem::path& qpdf,
                                      const std::filesystem::path& printed,
                                      const std::filesystem::path& folder) {
  const std::filesystem::path output = folder / "trailer.json";
  run_qpdf(qpdf,
           {"--json=2", "--json-key=qpdf", "--json-object=trailer", host::path_text(printed)},
           output);
  const Json json = Json::parse(file_text(output), nullptr, false);
  const Json* header = nullptr;
  const Json* trailer = nullptr;
  if (json.is_object() && json.contains("qpdf") && json["qpdf"].is_array() &&
      json["qpdf"].size() == 2) {
    header = &json["qpdf"][0];
    const Json& objects = json["qpdf"][1];
    if (objects.is_object() && objects.contains("trailer")) trailer = &objects["trailer"];
  }
  if (!header || !trailer || !header->value("maxobjectid", Json()).is_number_integer() ||
      !trailer->value("value", Json()).is_object())
    throw std::runtime_error("qpdf did not describe the PDF Chromium printed");
  return {(*trailer)["value"], (*header)["maxobjectid"].get<long long>()};
}

}  // namespace

std::string pdf_date(std::time_t date) {
  const std::tm* utc = std::gmtime(&date);
  if (!utc) throw std::runtime_error("the PDF's date is out of range");
  char text[32];
  std::strftime(text, sizeof text, "D:%Y%m%d%H%M%SZ", utc);
  return text;
}

void write_pdf_information(const std::filesystem::path& qpdf, const std::filesystem::path& printed,
                           const std::filesystem::path& pdf, const PdfInformation& information,
                           const std::filesystem::path& folder) {
  auto [trailer, highest] = trailer_of(qpdf, printed, folder);
  // A new object for the information; Chromium's, no longer named by the
  // trailer, is left out of the file.
  const std::string object = std::to_string(highest + 1) + " 0 R";
  const std::string date = "u:" + pdf_date(information.date);
  const std::string repgen = std::string("u:repgen ") + REPGEN_VERSION_TEXT;
  trailer["/Info"] = object;
  const Json update = {
      {"qpdf",
       {{{"jsonversion", 2},
         {"pushedinheritedpageresources", false},
         {"calledgetallpages", false},
         {"maxobjectid", highest}},
        {{"obj:" + object,
          {{"value",
            {{"/Title", "u:" + information.title},
             {"/Creator", repgen},
             {"/Producer", repgen},
             {"/CreationDate", date},
             {"/ModDate", date}}}}},
         {"trailer", {{"value", trailer}}}}}}};
  const std::filesystem::path updateFile = folder / "information.json";
  {
    std::ofstream out(updateFile, std::ios::binary);
    out << update.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (!out.flush()) throw std::runtime_error("the PDF's information cannot be written");
  }
  run_qpdf(qpdf,
           {"--deterministic-id", "--update-from-json=" + host::path_text(updateFile),
            host::path_text(printed), host::path_text(pdf)},
           folder / "qpdf.log");
}

}  // namespace repgen::cli
