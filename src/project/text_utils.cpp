#include "host/text_utils.h"

#include <ctime>
#include <optional>
#include <string>

#include "base/ascii_fold.h"
#include "base/number_reading.h"
#include "base/time_parts.h"
#include "host/host_table.h"
#include "host/messages.h"
#include "project/source_date_epoch.h"

namespace host {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Says once, through the host's message function, that the value of
// SOURCE_DATE_EPOCH is of no use and the local time stands in for it: once
// for each value, so a host that writes many reports hears it once.
void tell_unusable_epoch(const SourceDateEpoch& epoch) {
  static std::string told;
  if (epoch.problem == told) return;
  told = epoch.problem;
  m_printf(epoch.problem + "; the date is the local time instead");
}

}  // namespace

void str_del_blanks(std::string& text) {
  const std::string_view kept = without_end_blanks(text);
  const size_t begin = static_cast<size_t>(kept.data() - text.data());
  // The end is cut first, since cutting the front would shift the text and make this offset wrong.
  // For "  ab " begin is 2: erase(4) leaves "  ab", then erase(0, 2) leaves "ab".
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
  // The result is 0 for success and 1 for failure. A failure leaves number untouched, and a null
  // number asks for the check alone.
  if (number) *number = r.value;
  return 0;
}

namespace {

// "YYYY-MM-DD HH:MM:SS" of the parts into out.
void put_time_text(const std::tm& parts, std::string& out) {
  char text[64];
  const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  out.assign(text, n);
}

}  // namespace

void default_local_time(std::string& out) {
  std::tm parts{};
  const SourceDateEpoch epoch = source_date_epoch();
  if (epoch.when) {
    // The instant given is shown in UTC, which depends on nothing else: the
    // text of the instant asked last is kept for the next ask.
    static std::optional<std::time_t> lastWhen;
    static std::string lastText;
    if (lastWhen != epoch.when) {
      lastWhen.reset();
      if (utc_time_parts(*epoch.when, parts)) {
        put_time_text(parts, lastText);
        lastWhen = epoch.when;
      }
    }
    if (lastWhen) {
      out.assign(lastText);
      return;
    }
  } else if (epoch.set) {
    tell_unusable_epoch(epoch);
  }
  if (local_time_parts(std::time(nullptr), parts))
    put_time_text(parts, out);
  else
    out.clear();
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
  // Works on a copy, so name may be a view into out.
  std::string result(name);
  for (char& c : result)
    if (c == ' ') c = '_';
  out.swap(result);
}

}  // namespace host
