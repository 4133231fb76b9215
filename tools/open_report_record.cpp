/*
 * Keeps the state of an open report in a JSON file beside it. Reading treats a missing record as a
 * normal answer, but throws for one that cannot be opened or understood. Writing builds the whole
 * text in a second file, which takes the record's name only once it is complete, so a failed write
 * leaves the earlier record in place.
 */
#include "open_report_record.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "command_error.h"
#include "os_files.h"

namespace repgen::cli {

namespace {

using nlohmann::json;

CommandError cannot_write(const std::string& path, const std::string& reason) {
  return CommandError(kBadInput, path + ": cannot be written: " + reason);
}

}  // namespace

std::string record_path(const std::string& reportPath) { return reportPath + ".repgen-open"; }

std::optional<OpenReportRecord> read_record(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // Only a file that does not exist means "no record"; a refusal such as missing permission must
    // not look like that.
    if (errno == ENOENT) return std::nullopt;
    throw CommandError(kBadInput, path + ": cannot be read: " + std::strerror(errno));
  }
  try {
    const json j = json::parse(in);
    OpenReportRecord r;
    // at() throws when a key is missing, while value() below falls back to a default. Parse
    // errors, missing keys and wrong types all end in the one catch.
    r.main = j.at("main").get<std::string>();
    r.companion = j.at("companion").get<std::string>();
    r.main_size = j.at("main_size").get<std::uintmax_t>();
    r.companion_size = j.at("companion_size").get<std::uintmax_t>();
    r.main_file = j.value("main_file", "");
    r.companion_file = j.value("companion_file", "");
    r.template_path = j.at("template").get<std::string>();
    r.project = j.at("project").get<std::string>();
    r.items = j.at("items").get<std::vector<std::string>>();
    r.moves = j.value("moves", std::vector<std::pair<std::string, std::string>>{});
    r.closing = j.value("closing", false);
    r.joining = j.value("joining", false);
    return r;
  } catch (const json::exception& e) {
    throw CommandError(kBadInput, path + ": is not the record of an open report (" +
                                      std::string(e.what()) + "); remove it to start over");
  }
}

void write_record(const std::string& path, const OpenReportRecord& r) {
  json j = {{"main", r.main},
            {"companion", r.companion},
            {"main_size", r.main_size},
            {"companion_size", r.companion_size},
            {"main_file", r.main_file},
            {"companion_file", r.companion_file},
            {"template", r.template_path},
            {"project", r.project},
            {"items", r.items}};
  // These three are left out when empty or false, which read_record's defaults turn back into the
  // same values.
  if (!r.moves.empty()) j["moves"] = r.moves;
  if (r.closing) j["closing"] = true;
  if (r.joining) j["joining"] = true;
  const std::string text = j.dump(1) + "\n";
  const std::string fresh = path + ".new";
  {
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    if (!out) throw cannot_write(fresh, std::strerror(errno));
    out << text;
    // Closing pushes out the buffered text, so a full disk shows in the check that follows; the
    // destructor would hide it.
    out.close();
    if (!out) {
      const std::string reason = std::strerror(errno);
      std::remove(fresh.c_str());
      throw cannot_write(path, reason);
    }
  }
  std::string reason;
  // The flush comes first, so that the record's name never passes to a file whose content has not
  // reached the disk. When it fails, || skips the replacement, and reason tells of the step that
  // failed.
  if (!os::flush_file(fresh, reason) || !os::replace_file(fresh, path, reason)) {
    std::remove(fresh.c_str());
    throw cannot_write(path, reason);
  }
}

}  // namespace repgen::cli
