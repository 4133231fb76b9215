// design_floor: the file work that the two-file design of a multi-item
// report cannot avoid, on the bytes of a finished report: write the
// companion file, append it to the main file, delete it. No report writer
// that keeps the design can be faster.
//
//   design_floor REPORT DIR
//
// Reads REPORT into memory (not timed), then in DIR writes its bytes as the
// companion file, appends the companion to a main file in chunks, deletes
// the companion, and removes the main file after the timing. Prints
// floor_s=SECONDS.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "design_floor: %s\n", what.c_str());
  std::exit(1);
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
  const std::filesystem::path dir = argv[2];
  const std::string main = (dir / "floor.htm").string();
  const std::string companion = (dir / "floor.ht!").string();

  const auto start = std::chrono::steady_clock::now();
  {
    std::FILE* c = std::fopen(companion.c_str(), "wb");
    if (!c || std::fwrite(bytes.data(), 1, bytes.size(), c) != bytes.size() || std::fclose(c) != 0)
      fail("cannot write " + companion);
  }
  {
    std::FILE* c = std::fopen(companion.c_str(), "rb");
    std::FILE* m = std::fopen(main.c_str(), "wb");
    if (!c || !m) fail("cannot open the files in " + dir.string());
    std::vector<char> chunk(std::size_t{1} << 20);
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), c)) > 0;)
      if (std::fwrite(chunk.data(), 1, n, m) != n) fail("cannot write " + main);
    std::fclose(c);
    if (std::fclose(m) != 0) fail("cannot write " + main);
  }
  std::filesystem::remove(companion);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::filesystem::remove(main);
  std::printf("floor_s=%.6f bytes=%zu\n", s, bytes.size());
  return 0;
}
