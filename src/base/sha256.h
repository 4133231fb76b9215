// SHA-256 digests, as a Content-Security-Policy names a script by its hash.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

std::array<std::uint8_t, 32> sha256(std::string_view bytes);

// The digest in base64 with padding, as a policy's "'sha256-...'" holds it.
std::string sha256_base64(std::string_view bytes);

}  // namespace host
