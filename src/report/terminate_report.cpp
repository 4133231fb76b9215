#include "report/terminate_report.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>

#include "host/messages.h"
#include "base/native_path.h"
#include "report/report_file.h"
#include "report/report_state.h"

namespace repgen {

std::string companion_path(std::string_view reportPath) {
  std::string path(reportPath);
  if (path.empty()) return path;
  path.back() = (path.back() == '!') ? '_' : '!';
  return path;
}

namespace {

// Copies the whole of from to the end of to, byte for byte, whatever the
// length of its lines. False when a read or write failed.
bool copy_stream(std::FILE* from, std::FILE* to) {
  // Large pieces: the companion file is most of the report, and each piece
  // costs a read and a write of the system.
  constexpr size_t kPiece = size_t{1} << 20;
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kPiece]);
  char small[1 << 12];
  char* piece = buffer ? buffer.get() : small;
  const size_t size = buffer ? kPiece : sizeof small;
  for (;;) {
    size_t n = std::fread(piece, 1, size, from);
    if (n > 0 && std::fwrite(piece, 1, n, to) != n) return false;
    if (n < size) break;
  }
  return !std::ferror(from);
}

}  // namespace

int rep_gen_terminate_report(std::string_view reportPath) {
  const std::string mainPath(reportPath);
  const std::string companion = companion_path(reportPath);
  if (mainPath.empty()) return 0;

  std::FILE* main = host::open_file(mainPath, "a");
  if (!main) return 0;
  std::FILE* part = host::open_file(companion, "r");
  if (!part) {
    std::fclose(main);
    return 0;
  }
  // Where the main file ended before the join: a join that fails is undone
  // back to here, so that joining again once there is room does not repeat
  // what the failed join wrote.
  std::fseek(main, 0, SEEK_END);
  const long mainSizeBefore = std::ftell(main);

  bool written = gItemsEndLine.empty() ||
                 std::fwrite(gItemsEndLine.data(), 1, gItemsEndLine.size(), main) ==
                     gItemsEndLine.size();
  written = written && copy_stream(part, main);
  written = !std::ferror(main) && written;
  std::fclose(part);
  if (std::fclose(main) != 0) written = false;

  // A join that did not reach the disk keeps the companion file, so that
  // nothing of the report is lost.
  if (!written) {
    if (mainSizeBefore >= 0) {
      std::error_code ignored;
      std::filesystem::resize_file(host::native_path(mainPath), static_cast<std::uintmax_t>(mainSizeBefore), ignored);
    }
    host::m_printf(kWriteFailedMessage);
    return 0;
  }
  std::remove(companion.c_str());
  return 1;
}

}  // namespace repgen
