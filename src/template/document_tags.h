// Tags that act on the whole document wherever they stand, and that a
// Content-Security-Policy cannot stop:
// - <meta>: a refresh moves the page to any address, a file of the reader's
//   included, and browsers obey it in the body too;
// - <base>: it sets the address every relative link of the page resolves
//   against (the contents links among them) and the window they open in;
//   only a policy's base-uri stops the first, nothing the second.
// Store and project texts are HTML on purpose, so every other tag stays:
// a report writes the "<" of these two as "&lt;" in every text that comes
// from outside its template, and every other byte as it stands. A browser
// shows "&lt;" as the "<" it was, in an attribute's value too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/short_bytes.h"

namespace repgen {

// Whether text holds such a tag: "<", then "meta" or "base" in any letter
// case, then a blank, "/", ">" or the end of the text (what follows a text
// put into a report may complete the tag).
bool has_document_tag(std::string_view text);

// The size of text once its document tags are made inert. Most texts have
// no "<" at all, which one search tells (without a call for a short text).
std::size_t tagged_inert_size(std::string_view text);
inline std::size_t inert_size(std::string_view text) {
  return host::holds_byte(text, '<') ? tagged_inert_size(text) : text.size();
}

// Copies text to to, the "<" of each document tag as "&lt;", and gives the
// place after it; to has room for inert_size(text) bytes.
char* copy_inert(char* to, std::string_view text);

// Appends text to out, the "<" of each document tag as "&lt;".
void append_inert(std::string& out, std::string_view text);

}  // namespace repgen
