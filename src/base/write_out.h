// Asking the system to start writing a file's new bytes to the disk now,
// while the process goes on, rather than all at once later.
#pragma once

#include <cstdint>
#include <cstdio>

namespace host {

// Starts the disk writes of the size bytes at offset of file, which the
// process has written (a stream without a buffer of its own, or flushed).
// Returns at once; it is only a hint: where the system has no such call it
// does nothing, and a failure changes nothing that was written.
void start_write_out(std::FILE* file, std::uint64_t offset, std::uint64_t size);

}  // namespace host
