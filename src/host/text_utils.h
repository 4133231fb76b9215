// Host text utilities: small operations on texts, in place.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Removes spaces and tabs at both ends; the inner text is unchanged.
void str_del_blanks(std::string& text);
void make_str_lower(std::string& text);
void make_str_upper(std::string& text);
// 0 (success) when the whole text is a number by TavUtilIsDouble's rule, with
// *number set; nonzero otherwise, the empty text included.
int convert_todouble(std::string_view text, double* number);
// "YYYY-MM-DD HH:MM:SS" in local time; when SOURCE_DATE_EPOCH holds a decimal
// integer, that instant in UTC, so that reports can be reproduced.
void timefunc_get_local_time(std::string& out);
// Replaces every line feed by replacement.
void replace_newline_withstring(std::string& text, std::string_view replacement);
// out = name with every space turned into "_".
void change_space_to_uscore(std::string_view name, std::string& out);

}  // namespace host
