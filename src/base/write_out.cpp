#include "base/write_out.h"

#ifdef __linux__
#include <fcntl.h>
#endif

namespace host {

void start_write_out([[maybe_unused]] std::FILE* file) {
#ifdef __linux__
  // The whole file: the system passes over what it is writing already.
  const int fd = ::fileno(file);
  if (fd >= 0) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

}  // namespace host
