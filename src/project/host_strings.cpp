/*
 * Two text holders: a string that tells no text at all from an empty one, and a list of texts that
 * is filled by splitting at a separator and joined back with one.
 */
#include "host/host_strings.h"

#include "host/text_utils.h"

namespace host {

CovString::CovString(const char* text) {
  if (text) text_ = text;
}

CovString& CovString::operator=(std::string_view text) {
  // A text assigned again keeps its room; assign copes with a text that
  // views this one.
  if (text_)
    text_->assign(text.data(), text.size());
  else
    text_.emplace(text);
  return *this;
}

CovString& CovString::operator+=(std::string_view text) {
  if (text_)
    text_->append(text);
  else
    text_ = std::string(text);
  return *this;
}

const std::string& CovString::Str() const {
  static const std::string empty;
  return text_ ? *text_ : empty;
}

int CovString::Find(std::string_view text) const {
  // Without a text even an empty search text gives -1; an empty text that is set gives 0.
  if (!text_) return -1;
  const size_t at = text_->find(text);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

void CovString::MakeUpper() {
  if (text_) make_str_upper(*text_);
}

int CStrList::AddTextList(std::string_view text, std::string_view separator) {
  if (text.empty()) return 0;
  // An empty separator would be found at begin each time, and the loop below would never end.
  if (separator.empty()) {
    Append(text, 0);
    return 1;
  }
  int added = 0;
  size_t begin = 0;
  for (;;) {
    const size_t at = text.find(separator, begin);
    // Empty pieces are kept: "a,,b," split at "," adds "a", "", "b" and "", and returns 4.
    Append(text.substr(begin, at == std::string_view::npos ? std::string_view::npos : at - begin), 0);
    ++added;
    if (at == std::string_view::npos) break;
    begin = at + separator.size();
  }
  return added;
}

const char* CStrList::GetTextAt(int index, void* /*unused*/) const {
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return nullptr;
  return entries_[static_cast<size_t>(index)].c_str();
}

int CStrList::Append(std::string_view text, long long /*value*/) {
  entries_.emplace_back(text);
  return 1;
}

int CStrList::GetTextList(std::string& out, std::string_view separator) const {
  // Joined apart from out, whose old text is replaced only at the end, so separator may view it.
  std::string joined;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (i) joined.append(separator);
    joined.append(entries_[i]);
  }
  out.swap(joined);
  return 1;
}

}  // namespace host
