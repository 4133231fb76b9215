// A reader of JSON text that hands each value to a handler as it reads it,
// holding no more of the text than one piece at a time.
//
// It takes exactly the JSON of RFC 8259 (UTF-8 checked, a UTF-8 byte order
// mark at the start passed over) and gives numbers as the text that the
// file holds, so that every valid number, however large, is kept as
// written. Nesting costs no stack: the open objects and arrays are kept in a
// list of its own.
//
// The handler has
//   bool null(), boolean(bool), number(std::string_view), string(std::string_view),
//        key(std::string_view), start_object(), end_object(), start_array(), end_array()
// each called in text order (a key as soon as it is read, before its
// colon), each returning false to stop the reading. A text handed over is
// valid only during the call.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf8.h"
#include "project/json_pieces.h"

namespace host {

enum class JsonOutcome {
  kRead,        // all of it, a single value
  kStopped,     // the handler said stop
  kNotJson,     // the text is not JSON at error_offset()
  kReadFailed,  // reading the file failed
};

template <class Handler>
class JsonEventReader {
public:
  JsonEventReader(JsonPieces& text, Handler& handler) : in_(text), handler_(handler) {}

  JsonOutcome read() {
    skip_byte_order_mark();
    const JsonOutcome outcome = read_values();
    if (outcome != JsonOutcome::kRead) return outcome;
    skip_blanks();
    if (in_.failed()) return JsonOutcome::kReadFailed;
    return peek() < 0 ? JsonOutcome::kRead : not_json();
  }

  // True once a string held the escape \u0000: no other way puts a zero
  // byte into a string.
  bool decoded_zero() const { return decodedZero_; }
  // The same, as a flag that a handler can watch while the text is read.
  const bool& zero_flag() const { return decodedZero_; }

  // Where the text stops being JSON, in bytes from its start.
  std::size_t error_offset() const { return errorOffset_; }

private:
  enum Open : char { kInObject, kInArray };

  // The next byte, or -1 at the end (or when reading failed).
  int peek() {
    if (in_.cur == in_.end && !in_.refill()) return -1;
    return static_cast<unsigned char>(*in_.cur);
  }

  JsonOutcome not_json() {
    errorOffset_ = in_.offset();
    return in_.failed() ? JsonOutcome::kReadFailed : JsonOutcome::kNotJson;
  }

  void skip_byte_order_mark() {
    if (peek() != 0xEF) return;
    const char mark[] = "\xEF\xBB\xBF";
    // A partial mark is left in place for the value to fail on.
    std::size_t matched = 0;
    while (matched < 3 && in_.cur + matched < in_.end && in_.cur[matched] == mark[matched])
      ++matched;
    if (matched == 3) in_.cur += 3;
  }

  void skip_blanks() {
    for (;;) {
      while (in_.cur < in_.end) {
        const char c = *in_.cur;
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
        ++in_.cur;
      }
      if (!in_.refill()) return;
    }
  }

  // The values of the text, iteratively: open_ holds the objects and arrays
  // that are open.
  JsonOutcome read_values() {
    for (;;) {
      // A value is expected here.
      skip_blanks();
      int c = peek();
      bool opened = false;
      switch (c) {
        case '{':
          ++in_.cur;
          if (!handler_.start_object()) return JsonOutcome::kStopped;
          open_.push_back(kInObject);
          opened = true;
          break;
        case '[':
          ++in_.cur;
          if (!handler_.start_array()) return JsonOutcome::kStopped;
          open_.push_back(kInArray);
          opened = true;
          break;
        case '"':
          if (!read_string()) return not_json();
          if (!handler_.string(value_)) return JsonOutcome::kStopped;
          break;
        case 't':
          if (!literal("true")) return not_json();
          if (!handler_.boolean(true)) return JsonOutcome::kStopped;
          break;
        case 'f':
          if (!literal("false")) return not_json();
          if (!handler_.boolean(false)) return JsonOutcome::kStopped;
          break;
        case 'n':
          if (!literal("null")) return not_json();
          if (!handler_.null()) return JsonOutcome::kStopped;
          break;
        default:
          if (c != '-' && (c < '0' || c > '9')) return not_json();
          if (!read_number()) return not_json();
          if (!handler_.number(value_)) return JsonOutcome::kStopped;
          break;
      }
      // After '{' or '[': the first key or value, or the end at once.
      if (opened) {
        skip_blanks();
        c = peek();
        if (open_.back() == kInObject) {
          if (c == '}') {
            ++in_.cur;
            open_.pop_back();
            if (!handler_.end_object()) return JsonOutcome::kStopped;
          } else {
            const JsonOutcome k = read_key();
            if (k != JsonOutcome::kRead) return k;
            continue;
          }
        } else {
          if (c != ']') continue;
          ++in_.cur;
          open_.pop_back();
          if (!handler_.end_array()) return JsonOutcome::kStopped;
        }
      }
      // After a whole value: a comma and the next, or the ends of what is open.
      for (;;) {
        if (open_.empty()) return JsonOutcome::kRead;
        skip_blanks();
        c = peek();
        if (c == ',') {
          ++in_.cur;
          if (open_.back() == kInObject) {
            skip_blanks();
            const JsonOutcome k = read_key();
            if (k != JsonOutcome::kRead) return k;
          }
          break;
        }
        const bool object = open_.back() == kInObject;
        if (c != (object ? '}' : ']')) return not_json();
        ++in_.cur;
        open_.pop_back();
        if (!(object ? handler_.end_object() : handler_.end_array())) return JsonOutcome::kStopped;
      }
    }
  }

  // A key and its colon.
  JsonOutcome read_key() {
    if (peek() != '"' || !read_string()) return not_json();
    if (!handler_.key(value_)) return JsonOutcome::kStopped;
    skip_blanks();
    if (peek() != ':') return not_json();
    ++in_.cur;
    return JsonOutcome::kRead;
  }

  bool literal(std::string_view word) {
    for (char w : word) {
      if (peek() != static_cast<unsigned char>(w)) return false;
      ++in_.cur;
    }
    return true;
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? into value_, as written:
  // a view of the piece when the number ends in it, else a copy in text_.
  bool read_number() {
    if (number_in_piece()) return true;
    text_.clear();
    auto take = [this] {
      text_ += *in_.cur;
      ++in_.cur;
    };
    auto digits = [&] {
      bool any = false;
      for (int c; (c = peek()) >= '0' && c <= '9'; any = true) take();
      return any;
    };
    if (peek() == '-') take();
    const int first = peek();
    if (first == '0')
      take();
    else if (!digits())
      return false;
    if (peek() == '.') {
      take();
      if (!digits()) return false;
    }
    if (const int e = peek(); e == 'e' || e == 'E') {
      take();
      if (const int sign = peek(); sign == '+' || sign == '-') take();
      if (!digits()) return false;
    }
    value_ = text_;
    return true;
  }

  // The number at cur when all of it and the byte after it lie in the
  // piece; false, reading nothing, for any other (read_number then reads it
  // byte by byte, and finds where it fails).
  bool number_in_piece() {
    const char* p = in_.cur;
    const char* const end = in_.end;
    const auto digit = [&p, end] { return p < end && *p >= '0' && *p <= '9'; };
    const auto digits = [&] {
      if (!digit()) return false;
      while (digit()) ++p;
      return true;
    };
    if (p < end && *p == '-') ++p;
    if (p < end && *p == '0')
      ++p;
    else if (!digits())
      return false;
    if (p < end && *p == '.') {
      ++p;
      if (!digits()) return false;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
      ++p;
      if (p < end && (*p == '+' || *p == '-')) ++p;
      if (!digits()) return false;
    }
    if (p == end) return false;  // it may go on in the next piece
    value_ = std::string_view(in_.cur, static_cast<std::size_t>(p - in_.cur));
    in_.cur = p;
    return true;
  }

  // A string after its opening quote is next: its text, escapes undone, into
  // value_ (a view of the piece when the string lies in it as it reads).
  bool read_string() {
    ++in_.cur;  // the quote
    text_.clear();
    for (bool first = true;; first = false) {
      // The plain bytes of this piece in one go.
      const char* start = in_.cur;
      const char* p = start;
      while (in_.end - p >= 8) {
        const std::uint64_t special = special_bytes(p);
        if (special != 0) {
          // The lowest marked byte is the first special one (a borrow only
          // ever marks bytes above a byte that is marked rightly).
          p += std::countr_zero(special) / 8;
          break;
        }
        p += 8;
      }
      while (p < in_.end) {
        const unsigned char b = static_cast<unsigned char>(*p);
        if (b == '"' || b == '\\' || b < 0x20 || b >= 0x80) break;
        ++p;
      }
      if (first && p < in_.end && *p == '"') {
        value_ = std::string_view(start, static_cast<std::size_t>(p - start));
        in_.cur = p + 1;
        return true;
      }
      text_.append(start, p);
      in_.cur = p;
      const int c = peek();
      if (c < 0x20) return false;  // the end, or a control character
      if (c == '"') {
        ++in_.cur;
        value_ = text_;
        return true;
      }
      if (c == '\\') {
        if (!read_escape()) return false;
      } else if (c >= 0x80 && !read_utf8(c)) {
        return false;
      }  // else a plain byte at the start of the next piece
    }
  }

  // The high bit of each of the eight bytes at p (the first the lowest) that
  // may be a quote, a backslash, a control character or a byte of a
  // multi-byte character; 0 when none is.
  static std::uint64_t special_bytes(const char* p) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if constexpr (std::endian::native == std::endian::big) w = byte_reversed(w);
    const std::uint64_t quote = w ^ ('"' * kOnes);
    const std::uint64_t backslash = w ^ ('\\' * kOnes);
    return (((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash) |
            ((w - 0x20 * kOnes) & ~w) | w) &
           kHigh;
  }

  static std::uint64_t byte_reversed(std::uint64_t w) {
    std::uint64_t r = 0;
    for (int i = 0; i < 8; ++i, w >>= 8) r = r << 8 | (w & 0xFF);
    return r;
  }

  // One character of two to four bytes, checked: no overlong form, no
  // surrogate, nothing past U+10FFFF.
  bool read_utf8(int lead) {
    const repgen::Utf8Lead rule = repgen::utf8_lead(static_cast<unsigned char>(lead));
    if (rule.more == 0) return false;
    text_ += static_cast<char>(lead);
    ++in_.cur;
    for (int i = 0; i < rule.more; ++i) {
      const int b = peek();
      if (b < 0) return false;
      if (i == 0 ? (b < rule.low || b > rule.high) : (b < 0x80 || b > 0xBF))
        return false;
      text_ += static_cast<char>(b);
      ++in_.cur;
    }
    return true;
  }

  int hex_digit() {
    const int c = peek();
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // \uXXXX after the backslash and the u; -1 when it is not one.
  long read_hex4() {
    long code = 0;
    for (int i = 0; i < 4; ++i) {
      const int d = hex_digit();
      if (d < 0) return -1;
      code = code * 16 + d;
      ++in_.cur;
    }
    return code;
  }

  bool read_escape() {
    ++in_.cur;  // the backslash
    const int c = peek();
    if (c < 0) return false;
    ++in_.cur;
    switch (c) {
      case '"': text_ += '"'; return true;
      case '\\': text_ += '\\'; return true;
      case '/': text_ += '/'; return true;
      case 'b': text_ += '\b'; return true;
      case 'f': text_ += '\f'; return true;
      case 'n': text_ += '\n'; return true;
      case 'r': text_ += '\r'; return true;
      case 't': text_ += '\t'; return true;
      case 'u': break;
      default: return false;
    }
    long code = read_hex4();
    if (code < 0 || (code >= 0xDC00 && code <= 0xDFFF)) return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
      // The second half of the pair must follow.
      if (!literal("\\u")) return false;
      const long low = read_hex4();
      if (low < 0xDC00 || low > 0xDFFF) return false;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    append_utf8(code);
    return true;
  }

  void append_utf8(long code) {
    if (code == 0) decodedZero_ = true;
    if (code < 0x80) {
      text_ += static_cast<char>(code);
    } else if (code < 0x800) {
      text_ += static_cast<char>(0xC0 | (code >> 6));
      text_ += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      text_ += static_cast<char>(0xE0 | (code >> 12));
      text_ += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text_ += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      text_ += static_cast<char>(0xF0 | (code >> 18));
      text_ += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      text_ += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text_ += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  JsonPieces& in_;
  Handler& handler_;
  std::vector<Open> open_;
  std::string text_;  // the string or number read last, when copied
  std::string_view value_;  // the string or number read last
  std::size_t errorOffset_ = 0;
  bool decodedZero_ = false;
};

}  // namespace host
