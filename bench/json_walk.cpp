// json_walk: the limit of loading a project file on this machine: the
// fastest JSON parser at hand reads the whole file and visits every key and
// value (numbers as their text), building nothing.
//
//   json_walk FILE
//
// Prints walk_s=SECONDS values=N for the file read and walked once.
#include <chrono>
#include <cstdio>
#include <string_view>

#include <simdjson.h>

namespace {

using namespace simdjson;

std::size_t visited = 0;
std::size_t bytes = 0;

void walk(ondemand::value value) {
  switch (value.type()) {
    case ondemand::json_type::object:
      for (auto field : value.get_object()) {
        bytes += std::string_view(field.unescaped_key()).size();
        ++visited;
        walk(field.value());
      }
      break;
    case ondemand::json_type::array:
      for (auto element : value.get_array()) walk(element.value());
      break;
    case ondemand::json_type::string:
      bytes += std::string_view(value.get_string()).size();
      ++visited;
      break;
    default:
      bytes += value.raw_json_token().size();
      ++visited;
      break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: json_walk FILE\n");
    return 2;
  }
  try {
    const auto start = std::chrono::steady_clock::now();
    padded_string json = padded_string::load(argv[1]);
    ondemand::parser parser;
    ondemand::document doc = parser.iterate(json);
    walk(doc.get_value());
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("walk_s=%.6f values=%zu bytes=%zu\n", s, visited, bytes);
  } catch (const simdjson_error& e) {
    std::fprintf(stderr, "json_walk: %s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
