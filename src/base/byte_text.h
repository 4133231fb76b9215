// Bytes written as text and read back: hexadecimal and base64 (RFC 4648,
// with padding).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

// Two hexadecimal digits per byte, lower case ("0a1f"), or upper case.
std::string to_hex(std::string_view bytes, bool upperCase = false);

std::string to_base64(std::string_view bytes);
// The bytes of a base64 text; none when it holds a character that base64
// has not. Padding ends the text.
std::optional<std::string> from_base64(std::string_view text);

}  // namespace host
