// The terminate step joins a multi-item report's two files into one
// document. It can be killed at any moment and run again, and it never
// writes a byte twice:
//
//   1. The joined document is built beside the main file, under the main
//      file's name with ".joining" added: the main file, the items-end line,
//      the whole companion file.
//   2. When that file is complete, the companion file is renamed: ".joined"
//      is added to its name. From here on the join counts as done.
//   3. The joined document is renamed over the main file.
//   4. The renamed companion file is removed.
//
// A join that finds the companion file starts at step 1, whatever an
// earlier, interrupted join left behind. A join that finds no companion file
// but the renamed one resumes: at step 3 while the joined document is still
// there, else at step 4. A join that fails (no room on the disk) removes
// what it built and leaves the main file and the companion file as they
// were. After a join was stopped, join again before anything else: a report
// that appended then would start a new companion file.
//
// A main file that is a symbolic link is joined where the link points, so
// the link stays.
#include "report/terminate_report.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

#include "base/file_paths.h"
#include "base/native_path.h"
#include "base/write_out.h"
#include "host/messages.h"
#include "report/file_rollback.h"
#include "report/report_file.h"
#include "report/report_state.h"

namespace repgen {

namespace fs = std::filesystem;

std::string companion_path(std::string_view reportPath) {
  std::string path(reportPath);
  if (path.empty()) return path;
  path.back() = (path.back() == '!') ? '_' : '!';
  return path;
}

std::string joining_path(std::string_view reportPath) {
  return followed_link(reportPath) + ".joining";
}

std::string joined_companion_path(std::string_view reportPath) {
  return companion_path(reportPath) + ".joined";
}

namespace {

// Copies the whole of from to the end of to, byte for byte, whatever the
// length of its lines. False when a read or write failed.
//
// The joined document is the report that stays, and on some file systems
// the rename that puts it in place waits until it is on the disk. So the
// disk is asked to take each chunk as soon as it is written: it works while
// the copy goes on, instead of holding up the rename at the end.
bool copy_stream(std::FILE* from, std::FILE* to, char* chunk, size_t size) {
  for (;;) {
    size_t n = std::fread(chunk, 1, size, from);
    if (n > 0 && std::fwrite(chunk, 1, n, to) != n) return false;
    host::start_write_out(to);
    if (n < size) break;
  }
  return !std::ferror(from);
}

// Steps 3 and 4. The joined document takes over the main file's permissions.
bool put_in_place(const std::string& target, const std::string& joining,
                  const std::string& joinedCompanion) {
  std::error_code error;
  if (host::exists(joining)) {
    const fs::file_status status = fs::status(host::native_path(target), error);
    if (!error) fs::permissions(host::native_path(joining), status.permissions(), error);
    fs::rename(host::native_path(joining), host::native_path(target), error);
    if (error) return false;
  }
  fs::remove(host::native_path(joinedCompanion), error);
  return true;
}

// Step 1: the main file, the end line and the companion file into joining.
bool build_joined(std::FILE* main, std::FILE* part, const std::string& joining,
                  std::string_view itemsEndLine) {
  std::FILE* out = host::open_file(joining, "w");
  if (!out) return false;
  // Large chunks: the companion file is most of the report, and each chunk
  // costs a read and a write of the system.
  constexpr size_t kChunk = size_t{1} << 20;
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kChunk]);
  char small[1 << 12];
  char* chunk = buffer ? buffer.get() : small;
  const size_t size = buffer ? kChunk : sizeof small;
  std::setvbuf(out, nullptr, _IONBF, 0);
  bool written = copy_stream(main, out, chunk, size);
  written = written && (itemsEndLine.empty() ||
                        std::fwrite(itemsEndLine.data(), 1, itemsEndLine.size(), out) ==
                            itemsEndLine.size());
  written = written && copy_stream(part, out, chunk, size);
  written = !std::ferror(out) && written;
  if (std::fclose(out) != 0) written = false;
  if (!written) host::remove_file(joining);
  return written;
}

// An earlier join got past step 2 and was stopped: finish it. Also false
// when there is nothing of such a join.
bool resumed(const std::string& target, const std::string& joining,
             const std::string& joinedCompanion, const std::string& companion, int& result) {
  if (host::exists(companion) || !host::exists(joinedCompanion)) return false;
  result = put_in_place(target, joining, joinedCompanion) ? 1 : 0;
  if (!result) host::m_printf(kWriteFailedMessage);
  return true;
}

std::string no_companion_message(std::string_view reportPath, const std::string& companion) {
  return "There is no report to join at " + std::string(reportPath) + ": its companion file " +
         companion + " is not there";
}

}  // namespace

int join_report(std::string_view reportPath, std::string_view itemsEndLine) {
  const std::string mainPath(reportPath);
  if (mainPath.empty()) return 0;
  const std::string companion = companion_path(reportPath);
  const std::string target = followed_link(reportPath);
  const std::string joining = joining_path(reportPath);
  const std::string joinedCompanion = joined_companion_path(reportPath);

  int result = 0;
  if (resumed(target, joining, joinedCompanion, companion, result)) return result;
  // Nothing to join creates nothing.
  if (!host::exists(companion)) {
    host::m_printf(no_companion_message(reportPath, companion));
    return 0;
  }

  // Opened for appending, as the main file must be writable; a main file
  // that is not there is created empty. Both are closed whatever ends the
  // join (a file still open cannot be removed or replaced on Windows).
  using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
  File main(host::open_file(mainPath, "a+"), &std::fclose);
  if (!main) return 0;
  File part(host::open_file(companion, "r"), &std::fclose);
  if (!part) return 0;
  std::rewind(main.get());
  // Until step 2 is done the join has changed nothing but the file it
  // builds, which goes again whatever stops it (naming a file to the system
  // takes memory where paths are converted for it).
  bool built = false;
  std::error_code error;
  try {
    built = build_joined(main.get(), part.get(), joining, itemsEndLine);
    part.reset();
    main.reset();
    if (built) fs::rename(host::native_path(companion), host::native_path(joinedCompanion), error);
  } catch (...) {
    part.reset();
    main.reset();
    host::remove_file(joining);
    throw;
  }
  if (!built || error) {
    host::remove_file(joining);
    host::m_printf(kWriteFailedMessage);
    return 0;
  }
  if (put_in_place(target, joining, joinedCompanion)) return 1;
  host::m_printf(kWriteFailedMessage);
  return 0;
}

int rep_gen_terminate_report(std::string_view reportPath) {
  if (reportPath.empty()) {
    host::m_printf("There is no report to join: no report path given");
    return 0;
  }
  const std::string companion = companion_path(reportPath);
  int result = 0;
  if (resumed(followed_link(reportPath), joining_path(reportPath),
              joined_companion_path(reportPath), companion, result)) {
    if (result) forget_items_end_line(reportPath);
    return result;
  }
  if (!host::exists(companion)) {
    host::m_printf(no_companion_message(reportPath, companion));
    return 0;
  }
  const std::string* line = kept_items_end_line(reportPath);
  if (!line) {
    host::m_printf("The report at " + std::string(reportPath) +
                   " was not written by a multi-item report of this process, or was joined "
                   "already: its items-end line is not known, so it is not joined (both files "
                   "are as they were; write the report again)");
    return 0;
  }
  result = join_report(reportPath, *line);
  if (result) forget_items_end_line(reportPath);
  return result;
}

}  // namespace repgen
