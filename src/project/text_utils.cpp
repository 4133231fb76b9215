#include "host/text_utils.h"

#include "base/ascii_fold.h"
#include "base/number_reading.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace host {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The instant that SOURCE_DATE_EPOCH names, when it holds a decimal integer.
bool source_date_epoch(std::time_t& when) {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  if (!text) return false;
  const char* p = text;
  if (*p == '+' || *p == '-') ++p;
  if (*p == '\0') return false;
  for (const char* q = p; *q; ++q)
    if (*q < '0' || *q > '9') return false;
  errno = 0;
  char* end = nullptr;
  const long long seconds = std::strtoll(text, &end, 10);
  if (errno == ERANGE || *end != '\0') return false;
  when = static_cast<std::time_t>(seconds);
  return static_cast<long long>(when) == seconds;
}

}  // namespace

void str_del_blanks(std::string& text) {
  const std::string_view kept = without_end_blanks(text);
  const size_t begin = static_cast<size_t>(kept.data() - text.data());
  text.erase(begin + kept.size());
  text.erase(0, begin);
}

std::string_view without_end_blanks(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && is_blank(text[begin])) ++begin;
  while (end > begin && is_blank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

void make_str_lower(std::string& text) { fold_lower(text); }

void make_str_upper(std::string& text) { fold_upper(text); }

int convert_todouble(std::string_view text, double* number) {
  const NumberReading r = read_number(text);
  if (r.blank || !r.whole) return 1;
  if (number) *number = r.value;
  return 0;
}

void timefunc_get_local_time(std::string& out) {
  std::time_t when = 0;
  std::tm parts{};
  bool have = false;
  if (source_date_epoch(when)) have = gmtime_r(&when, &parts) != nullptr;
  if (!have) {
    when = std::time(nullptr);
    have = localtime_r(&when, &parts) != nullptr;
  }
  char text[64];
  const size_t n = have ? std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts) : 0;
  out.assign(text, n);
}

void replace_newline_withstring(std::string& text, std::string_view replacement) {
  if (text.find('\n') == std::string::npos) return;
  std::string result;
  result.reserve(text.size() + replacement.size() * 4);
  for (char c : text) {
    if (c == '\n')
      result.append(replacement);
    else
      result.push_back(c);
  }
  text.swap(result);
}

void change_space_to_uscore(std::string_view name, std::string& out) {
  std::string result(name);
  for (char& c : result)
    if (c == ' ') c = '_';
  out.swap(result);
}

}  // namespace host
