// design_floor: the file work that a multi-item report cannot avoid, on the
// bytes of a finished report: read once every input file the report reads
// (each item's costs report file, the design data file BPROJID, the
// template), write the companion file, append it to the main file, delete
// it. No report writer that keeps the two-file design can be faster.
//
//   design_floor REPORT DIR
//
// Reads REPORT into memory and lists DIR/costs (neither timed). Then, timed:
// opens, reads to its end and closes every file of DIR/costs, DIR/BPROJID
// and DIR/template.html, each once; writes the report's bytes as the
// companion file in DIR, appends the companion to a main file in chunks and
// deletes the companion. Removes the main file after the timing. Prints
// floor_s=SECONDS (the whole), read_s (the inputs), write_s (the two-file
// work), input_files, input_bytes and bytes (the report's).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "design_floor: %s\n", what.c_str());
  std::exit(1);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reads the whole file into chunk, piece by piece; returns its size.
std::size_t read_whole(const std::string& path, std::vector<char>& chunk) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail("cannot read " + path);
  std::size_t total = 0;
  for (;;) {
    const ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n < 0) fail("cannot read " + path);
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: design_floor REPORT DIR\n");
    return 2;
  }
  std::string bytes;
  {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) fail(std::string("cannot read ") + argv[1]);
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
  }
  const fs::path dir = argv[2];
  const std::string main = (dir / "floor.htm").string();
  const std::string companion = (dir / "floor.ht!").string();
  std::vector<std::string> inputs;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir / "costs", error))
    if (entry.is_regular_file()) inputs.push_back(entry.path().string());
  if (error) fail("cannot list " + (dir / "costs").string());
  std::sort(inputs.begin(), inputs.end());
  inputs.push_back((dir / "BPROJID").string());
  inputs.push_back((dir / "template.html").string());
  std::vector<char> chunk(std::size_t{1} << 20);

  const auto start = std::chrono::steady_clock::now();
  std::size_t inputBytes = 0;
  for (const std::string& path : inputs) inputBytes += read_whole(path, chunk);
  const double readSeconds = seconds_since(start);
  {
    std::FILE* c = std::fopen(companion.c_str(), "wb");
    if (!c || std::fwrite(bytes.data(), 1, bytes.size(), c) != bytes.size() || std::fclose(c) != 0)
      fail("cannot write " + companion);
  }
  {
    std::FILE* c = std::fopen(companion.c_str(), "rb");
    std::FILE* m = std::fopen(main.c_str(), "wb");
    if (!c || !m) fail("cannot open the files in " + dir.string());
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), c)) > 0;)
      if (std::fwrite(chunk.data(), 1, n, m) != n) fail("cannot write " + main);
    std::fclose(c);
    if (std::fclose(m) != 0) fail("cannot write " + main);
  }
  fs::remove(companion);
  const double s = seconds_since(start);
  fs::remove(main);
  std::printf("floor_s=%.6f read_s=%.6f write_s=%.6f input_files=%zu input_bytes=%zu bytes=%zu\n", s,
              readSeconds, s - readSeconds, inputs.size(), inputBytes, bytes.size());
  return 0;
}
