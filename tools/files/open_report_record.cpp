#include "files/open_report_record.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/native_path.h"
#include "files/failure.h"
#include "files/os_files.h"
#include "files/utf8_path.h"

namespace repgen::cli {

namespace {

using nlohmann::json;

// JSON texts are UTF-8, and the record's paths are the host's 8-bit texts
// (on Windows in the ANSI code page): each is kept in the file as the UTF-8
// of the name it gives the file, and read back into the host's text. A
// POSIX name is any bytes: one that is not UTF-8 is kept as the array of
// its bytes.
json stored_path(const std::string& path) {
  const std::string utf8 = utf8_text(host::native_path(path));
  try {
    (void)json(utf8).dump();
    return utf8;
  } catch (const json::type_error&) {
    return std::vector<unsigned char>(utf8.begin(), utf8.end());
  }
}

std::string host_path(const json& stored) {
  if (stored.is_array()) {
    const std::vector<unsigned char> bytes = stored.get<std::vector<unsigned char>>();
    return host::path_text(path_from_utf8(std::string(bytes.begin(), bytes.end())));
  }
  return host::path_text(path_from_utf8(stored.get<std::string>()));
}

}  // namespace

std::string record_path(const std::string& reportPath) { return reportPath + ".repgen-open"; }

std::optional<OpenReportRecord> read_record(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (errno == ENOENT) return std::nullopt;
    throw Failure(kBadInput, path + ": cannot be read: " + std::strerror(errno));
  }
  try {
    const json j = json::parse(in);
    OpenReportRecord r;
    r.main = host_path(j.at("main"));
    r.companion = host_path(j.at("companion"));
    r.main_size = j.at("main_size").get<std::uintmax_t>();
    r.companion_size = j.at("companion_size").get<std::uintmax_t>();
    r.main_file = j.value("main_file", "");
    r.companion_file = j.value("companion_file", "");
    r.template_path = host_path(j.at("template"));
    r.project = host_path(j.at("project"));
    r.items = j.at("items").get<std::vector<std::string>>();
    if (j.contains("moves"))
      for (const json& move : j.at("moves"))
        r.moves.emplace_back(host_path(move.at(0)), host_path(move.at(1)));
    r.closing = j.value("closing", false);
    r.joining = j.value("joining", false);
    return r;
  } catch (const json::exception& e) {
    throw Failure(kBadInput, path + ": is not the record of an open report (" +
                                      std::string(e.what()) + "); remove it to start over");
  }
}

void write_record(const std::string& path, const OpenReportRecord& r) {
  json j = {{"main", stored_path(r.main)},
            {"companion", stored_path(r.companion)},
            {"main_size", r.main_size},
            {"companion_size", r.companion_size},
            {"main_file", r.main_file},
            {"companion_file", r.companion_file},
            {"template", stored_path(r.template_path)},
            {"project", stored_path(r.project)},
            {"items", r.items}};
  if (!r.moves.empty()) {
    json moves = json::array();
    for (const auto& [from, to] : r.moves)
      moves.push_back(json::array({stored_path(from), stored_path(to)}));
    j["moves"] = moves;
  }
  if (r.closing) j["closing"] = true;
  if (r.joining) j["joining"] = true;
  const std::string text = j.dump(1) + "\n";
  const std::string fresh = path + ".new";
  {
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    if (!out) throw cannot_write(host::native_path(fresh), std::strerror(errno));
    out << text;
    out.close();
    if (!out) {
      const std::string reason = std::strerror(errno);
      std::remove(fresh.c_str());
      throw cannot_write(host::native_path(path), reason);
    }
  }
  std::string reason;
  if (!os::flush_file(fresh, reason) || !os::replace_file(fresh, path, reason)) {
    std::remove(fresh.c_str());
    throw cannot_write(host::native_path(path), reason);
  }
}

}  // namespace repgen::cli
