/*
 * Turns the record of an open report into a JSON file and back. The main file, the companion file
 * and the files of the moves are stored as bare names and joined on reading to the folder the
 * record lies in, while the template and the project keep the path they came with. Reading tells a
 * record that does not exist (nullopt) from one that cannot be read or understood (Failure).
 * Writing goes through a ".new" file that replaces the record once it is complete, so a step
 * stopped while writing leaves the earlier record in force.
 */
#include "files/open_report_record.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/native_path.h"
#include "files/failure.h"
#include "files/os_files.h"
#include "files/utf8_path.h"

namespace repgen::files {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// JSON texts are UTF-8, and the record's paths are the host's 8-bit texts
// (on Windows in the ANSI code page): each is kept in the file as the UTF-8
// of the name it gives the file, and read back into the host's text. A
// POSIX name is any bytes: one that is not UTF-8 is kept as the array of
// its bytes.
json stored_path(const fs::path& path) {
  const std::string utf8 = utf8_text(path);
  // The dump is made only for its check: a json string takes any bytes when it is built, and
  // throws type_error for bad UTF-8 only when it is dumped. A name of the single byte 0xFF is thus
  // stored as [255].
  try {
    (void)json(utf8).dump();
    return utf8;
  } catch (const json::type_error&) {
    return std::vector<unsigned char>(utf8.begin(), utf8.end());
  }
}

fs::path read_path(const json& stored) {
  if (stored.is_array()) {
    const std::vector<unsigned char> bytes = stored.get<std::vector<unsigned char>>();
    return path_from_utf8(std::string(bytes.begin(), bytes.end()));
  }
  return path_from_utf8(stored.get<std::string>());
}

std::string host_path(const json& stored) { return host::path_text(read_path(stored)); }

// A file of the record's folder, kept by its name.
json stored_name(const std::string& path) {
  return stored_path(host::native_path(path).filename());
}

// The file a stored name gives in folder; empty unless it is a plain name
// (no folder, "." or ".." in it).
std::string file_in(const fs::path& folder, const json& stored) {
  const fs::path name = read_path(stored);
  // A name with a folder in it differs from its own filename ("a/b" against "b"), so a record
  // cannot lead out of its folder. The empty result never equals the target's path, and
  // OpenReport::recover refuses the record.
  if (name.empty() || name != name.filename() || name == "." || name == "..") return "";
  return host::path_text(folder / name);
}

}  // namespace

std::string record_path(const std::string& reportPath) { return reportPath + ".repgen-open"; }

std::optional<OpenReportRecord> read_record(const std::string& path) {
  std::ifstream in(host::native_path(path), std::ios::binary);
  if (!in) {
    // Only a missing file means that there is no open report; any other error must stop the run,
    // or it would go on as if no step had been recorded.
    if (errno == ENOENT) return std::nullopt;
    throw Failure(kBadInput, path + ": cannot be read: " + std::strerror(errno));
  }
  const fs::path folder = host::native_path(path).parent_path();
  try {
    const json j = json::parse(in);
    OpenReportRecord r;
    r.version = j.value("version", 0);
    r.main = file_in(folder, j.at("main"));
    r.companion = file_in(folder, j.at("companion"));
    r.main_size = j.at("main_size").get<std::uintmax_t>();
    r.companion_size = j.at("companion_size").get<std::uintmax_t>();
    // A missing identity reads as "" rather than failing here; recover then refuses the record as
    // one that does not describe the report.
    r.main_file = j.value("main_file", "");
    r.companion_file = j.value("companion_file", "");
    r.folder = j.value("folder", "");
    r.template_path = host_path(j.at("template"));
    r.project = host_path(j.at("project"));
    r.items = j.at("items").get<std::vector<std::string>>();
    if (j.contains("moves"))
      for (const json& move : j.at("moves"))
        r.moves.push_back({file_in(folder, move.at(0)), file_in(folder, move.at(1)),
                           move.size() > 2 ? move.at(2).get<std::string>() : ""});
    r.closing = j.value("closing", false);
    r.joining = j.value("joining", false);
    if (j.contains("before_step")) {
      const json& b = j.at("before_step");
      r.before_step = OpenReportRecord::Earlier{b.at("main_size").get<std::uintmax_t>(),
                                                b.at("companion_size").get<std::uintmax_t>(),
                                                b.at("items").get<std::size_t>()};
      // Going back before a join resizes items to this count: with 3 items and a count of 5 it
      // would add two empty ones. Thrown as a json error, it gets the same message as other
      // malformed records.
      if (r.before_step->items > r.items.size()) throw json::other_error::create(501, "before_step names more items than the record", &b);
    }
    return r;
  } catch (const json::exception& e) {
    throw Failure(kBadInput, path + ": is not the record of an open report (" +
                                      std::string(e.what()) + "); remove it to start over");
  }
}

void write_record(const std::string& path, const OpenReportRecord& r) {
  json j = {{"version", kRecordVersion},
            {"main", stored_name(r.main)},
            {"companion", stored_name(r.companion)},
            {"main_size", r.main_size},
            {"companion_size", r.companion_size},
            {"main_file", r.main_file},
            {"companion_file", r.companion_file},
            {"folder", r.folder},
            {"template", stored_path(host::native_path(r.template_path))},
            {"project", stored_path(host::native_path(r.project))},
            {"items", r.items}};
  if (!r.moves.empty()) {
    json moves = json::array();
    for (const OpenReportRecord::Move& move : r.moves)
      moves.push_back(json::array({stored_name(move.from), stored_name(move.to), move.file}));
    j["moves"] = moves;
  }
  if (r.closing) j["closing"] = true;
  if (r.joining) j["joining"] = true;
  if (r.before_step)
    j["before_step"] = {{"main_size", r.before_step->main_size},
                        {"companion_size", r.before_step->companion_size},
                        {"items", r.before_step->items}};
  const std::string text = j.dump(1) + "\n";
  const std::string fresh = path + ".new";
  std::string reason;
  // The order matters: the text is flushed before it takes the record's name, so that the name
  // never stands for a half-written file. The first call that fails ends the chain and gives the
  // reason. The old record then still stands, which record_step relies on when it cuts the files
  // back.
  if (!os::write_file(fresh, text, reason) || !os::flush_file(fresh, reason) ||
      !os::replace_file(fresh, path, reason)) {
    os::remove_file(fresh);
    throw cannot_write(host::native_path(path), reason);
  }
}

}  // namespace repgen::files
