/*
 * Turns a sequence of calls into JSON text, collected in one buffer that goes to the file in
 * pieces. Each key, value or opening bracket first passes through before_value, which decides from
 * the stack of open containers whether a comma is due. Callers must pair the begin and end calls
 * themselves and call finish last, since the destructor closes the file without writing what the
 * buffer still holds.
 */
#include "json_writer.h"

#include <stdexcept>

namespace repgen::bench {

namespace {

constexpr std::size_t kFlushAt = 1 << 20;

void append_escaped(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // The cast keeps bytes of 0x80 and above, negative where char is signed, out of this
        // branch, so UTF-8 text passes unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
          static const char hex[] = "0123456789abcdef";
          out += "\\u00";
          out += hex[(c >> 4) & 0xf];
          out += hex[c & 0xf];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace

JsonWriter::JsonWriter(const std::string& path) : path_(path) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) throw std::runtime_error("cannot create " + path);
  buffer_.reserve(kFlushAt + 4096);
}

JsonWriter::~JsonWriter() {
  if (file_) std::fclose(file_);
}

void JsonWriter::before_value() {
  // The value right after a key takes no comma, because key has already asked for one here.
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (!has_member_.empty()) {
    if (has_member_.back()) buffer_ += ',';
    has_member_.back() = true;
  }
}

void JsonWriter::begin_object() {
  before_value();
  buffer_ += '{';
  has_member_.push_back(false);
}

void JsonWriter::end_object() {
  has_member_.pop_back();
  buffer_ += "}\n";
  if (buffer_.size() >= kFlushAt) flush();
}

void JsonWriter::begin_array() {
  before_value();
  buffer_ += '[';
  has_member_.push_back(false);
}

void JsonWriter::end_array() {
  has_member_.pop_back();
  buffer_ += ']';
}

void JsonWriter::key(std::string_view name) {
  before_value();
  append_escaped(buffer_, name);
  buffer_ += ':';
  after_key_ = true;
}

void JsonWriter::string(std::string_view text) {
  before_value();
  append_escaped(buffer_, text);
}

void JsonWriter::number(std::string_view text) {
  before_value();
  buffer_ += text;
}

void JsonWriter::lines(const std::vector<std::string>& texts) {
  begin_array();
  for (const std::string& t : texts) string(t);
  end_array();
}

void JsonWriter::flush() {
  if (!buffer_.empty() &&
      std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
    throw std::runtime_error("cannot write " + path_);
  written_ += buffer_.size();
  buffer_.clear();
}

std::size_t JsonWriter::finish() {
  flush();
  const int closed = std::fclose(file_);
  // Cleared before the throw, so that the destructor does not close the file a second time.
  file_ = nullptr;
  if (closed != 0) throw std::runtime_error("cannot write " + path_);
  return written_;
}

}  // namespace repgen::bench
