#include "base/write_out.h"

#ifdef __linux__
#include <fcntl.h>
#endif

namespace host {

void start_write_out([[maybe_unused]] std::FILE* file, [[maybe_unused]] std::uint64_t offset,
                     [[maybe_unused]] std::uint64_t size) {
#ifdef __linux__
  const int fd = ::fileno(file);
  if (fd >= 0 && size > 0)
    ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(size),
                      SYNC_FILE_RANGE_WRITE);
#endif
}

}  // namespace host
