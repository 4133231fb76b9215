// The words come from a second, slower reader of the same text, which names
// the token where the text stops being JSON and what it expected instead.
#include "project/json_syntax_error.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

namespace {

using Json = nlohmann::json;

// Takes every value and keeps the first problem.
class FirstProblem final : public nlohmann::json_sax<Json> {
public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& problem) override {
    // A number too large for this reader is no syntax error: the loader keeps it.
    if (dynamic_cast<const nlohmann::detail::out_of_range*>(&problem)) return false;
    found = true;
    // position counts the characters read, the one that did not fit included.
    offset = position > 0 ? position - 1 : 0;
    what = problem.what();
    return false;
  }

  bool found = false;
  std::size_t offset = 0;
  std::string what;
};

// The text of the reader's message after its position.
std::string parse_problem(const std::string& what) {
  const size_t at = what.find("parse error");
  const size_t colon = what.find(": ", at == std::string::npos ? 0 : at);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Counts the lines of chunks of a text up to a place.
struct LineCount {
  std::size_t line = 1, lineStart = 0, position = 0;

  void count(std::string_view text) {
    for (std::size_t feed; (feed = text.find('\n')) != std::string_view::npos;) {
      ++line;
      position += feed + 1;
      lineStart = position;
      text.remove_prefix(feed + 1);
    }
    position += text.size();
  }

  std::string place(std::size_t at, std::string_view source) const {
    at = std::min(at, position);
    return std::string(source) + ":" + std::to_string(line) + ":" +
           std::to_string(at - lineStart + 1) + ": ";
  }
};

}  // namespace

std::string text_place(std::string_view json, std::size_t offset, std::string_view source) {
  LineCount lines;
  lines.count(json.substr(0, offset));
  return lines.place(offset, source);
}

std::string file_place(std::FILE* file, std::size_t offset, std::string_view source) {
  LineCount lines;
  if (std::fseek(file, 0, SEEK_SET) != 0) {
    // Not to be read again: everything before the place is on its line.
    lines.position = offset;
  } else {
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    std::string chunk(kChunk, '\0');
    while (lines.position < offset) {
      const std::size_t n =
          std::fread(chunk.data(), 1, std::min(kChunk, offset - lines.position), file);
      if (n == 0) break;
      lines.count(std::string_view(chunk.data(), n));
    }
  }
  return lines.place(offset, source);
}

std::optional<std::string> json_syntax_error(std::string_view json, std::string_view source) {
  FirstProblem problem;
  Json::sax_parse(json.begin(), json.end(), &problem);
  if (!problem.found) return std::nullopt;
  return text_place(json, problem.offset, source) + parse_problem(problem.what);
}

std::optional<std::string> json_syntax_error(std::FILE* file, std::string_view source) {
  if (std::fseek(file, 0, SEEK_SET) != 0) return std::nullopt;
  FirstProblem problem;
  Json::sax_parse(file, &problem);
  if (!problem.found) return std::nullopt;
  return file_place(file, problem.offset, source) + parse_problem(problem.what);
}

}  // namespace host
