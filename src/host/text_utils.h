// Host text utilities: small operations on texts, in place.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Removes spaces and tabs at both ends; the inner text is unchanged.
void str_del_blanks(std::string& text);
// The part of text without the spaces and tabs at its ends.
std::string_view without_end_blanks(std::string_view text);
// ASCII letters only; other bytes stay as they are.
void make_str_lower(std::string& text);
void make_str_upper(std::string& text);
// 0 (success) when the whole text is a number by TavUtilIsDouble's rule, with
// *number (when given) set; nonzero otherwise, the empty text and a text of
// blanks included, and *number is left as it was. The rule: the text holds a
// character other than a blank or control character, and strtod, which skips
// leading white space, reads it to its end.
int convert_todouble(std::string_view text, double* number);
// "YYYY-MM-DD HH:MM:SS" in local time. Our project host gives the instant
// that SOURCE_DATE_EPOCH names (digits only), in UTC, so that reports can be
// reproduced; a value set but of no use is told once through m_printf, and
// the local time is given.
void timefunc_get_local_time(std::string& out);
// Replaces every line feed by replacement.
void replace_newline_withstring(std::string& text, std::string_view replacement);
// out = name with every space turned into "_".
void change_space_to_uscore(std::string_view name, std::string& out);

}  // namespace host
