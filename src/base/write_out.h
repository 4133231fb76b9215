// Asking the system to start writing a file's new bytes to the disk now,
// while the process goes on, rather than all at once later.
#pragma once

#include <cstdio>

namespace host {

// Starts the disk writes of what the process has written to file (a stream
// without a buffer of its own, or flushed) and the disk does not have yet.
// Returns at once; it is only a hint: where the system has no such call it
// does nothing, and a failure changes nothing that was written.
void start_write_out(std::FILE* file);

}  // namespace host
