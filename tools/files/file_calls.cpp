// The system's FileCalls, and the calls in use.
#include <fstream>
#include <system_error>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/native_path.h"
#include "files/os_files.h"
#include "report/file_rollback.h"

namespace repgen::files::os {

namespace {

// Each call that can fail returns false, or for create_unique_file a string, and puts the reason
// in its last argument.
class SystemFileCalls : public FileCalls {
public:
  bool flush_file(const std::string& path, std::string& reason) override {
    return native::flush_file(path, reason);
  }
  bool flush_folder(const std::string& folder, std::string& reason) override {
    return native::flush_folder(folder, reason);
  }
  bool replace_file(const std::string& from, const std::string& to, std::string& reason) override {
    return native::replace_file(from, to, reason);
  }
  bool write_file(const std::string& path, const std::string& text, std::string& reason) override {
    std::ofstream out(host::native_path(path), std::ios::binary | std::ios::trunc);
    if (out) {
      out << text;
      // Buffered text may reach the disk only at the close, so the stream is tested after it; a
      // full disk would otherwise go unnoticed.
      out.close();
    }
    if (out) return true;
    // A stream need not set errno, so EIO stands in for 0 and the reason does not read as success.
    reason = std::strerror(errno ? errno : EIO);
    return false;
  }
  bool remove_file(const std::string& path, std::string& reason) override {
    std::error_code error;
    // A file that is already gone is no error to std::filesystem::remove, so it counts as removed.
    std::filesystem::remove(host::native_path(path), error);
    if (!error) return true;
    reason = error.message();
    return false;
  }
  bool cut_file(const std::string& path, std::uintmax_t size, std::string& reason) override {
    if (cut_file_to(path, size)) return true;
    reason = std::strerror(errno ? errno : EIO);
    return false;
  }
  std::string create_unique_file(const std::string& prefix, const std::string& suffix,
                                 std::string& reason) override {
    return native::create_unique_file(prefix, suffix, reason);
  }
  void give_permissions(const std::string& path, const std::string& like) override {
    native::give_permissions(path, like);
  }
};

// Null means the system's calls. The pointer is not owned: whoever sets it keeps the object alive
// until it is replaced.
FileCalls* gInUse = nullptr;

}  // namespace

FileCalls& system_file_calls() {
  static SystemFileCalls calls;
  return calls;
}

FileCalls& file_calls() { return gInUse ? *gInUse : system_file_calls(); }

// Passing null goes back to the system's calls. References that file_calls() gave out earlier
// still name the old object.
void use_file_calls(FileCalls* calls) { gInUse = calls; }

}  // namespace repgen::files::os
