// A streaming JSON writer for the plant generator: objects and arrays are
// opened and closed in order, strings are escaped, and the text goes to the
// file in large chunks, so that a project of a hundred megabytes never sits
// in memory whole.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace repgen::bench {

class JsonWriter {
public:
  // Creates or empties the file; throws std::runtime_error when it cannot.
  explicit JsonWriter(const std::string& path);
  // Closes the file; call finish() first to learn whether it was written.
  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void begin_object();
  void end_object();
  void begin_array();
  void end_array();
  // The name of the next member of the object being written.
  void key(std::string_view name);
  void string(std::string_view text);
  // A number, written as the text gives it.
  void number(std::string_view text);
  // An array of strings: how a value with its unit on a second line is kept.
  void lines(const std::vector<std::string>& texts);

  // Writes what is left and closes the file; throws std::runtime_error when a
  // write failed. Returns the number of bytes written.
  std::size_t finish();

private:
  void before_value();
  void flush();

  std::string path_;
  std::FILE* file_ = nullptr;
  std::string buffer_;
  std::size_t written_ = 0;
  // Per open object or array: whether it holds a member already.
  std::vector<bool> has_member_;
  bool after_key_ = false;
};

}  // namespace repgen::bench
