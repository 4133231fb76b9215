/*
 * Converts 8-bit path texts to the file system's own form and back and opens files by them, going
 * through UTF-16 and the wide-character calls on Windows and passing the bytes on unconverted
 * elsewhere.
 */
#include "base/native_path.h"

#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

namespace host {

namespace {

// A b anywhere in mode counts, so "rb" stays as it is, while "r+" becomes "r+b".
std::string binary_mode(const char* mode) {
  std::string binary(mode);
  if (!std::strchr(mode, 'b')) binary += 'b';
  return binary;
}

}  // namespace

#ifdef _WIN32

namespace {

std::wstring widen(const std::string& text) {
  // MultiByteToWideChar takes a length of zero as an error, so the empty text is answered here.
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  // Without a buffer this call only measures; given an explicit size, it counts no terminating
  // zero, which would otherwise end up inside the path.
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string narrow(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrowed(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), size, narrowed.data(), length, nullptr, nullptr);
  return narrowed;
}

}  // namespace

std::filesystem::path native_path(const std::string& path) { return std::filesystem::path(widen(path)); }

std::string path_text(const std::filesystem::path& path) { return narrow(path.native()); }

std::FILE* open_file(const std::string& path, const char* mode) {
  return _wfopen(widen(path).c_str(), widen(binary_mode(mode)).c_str());
}

#else

std::filesystem::path native_path(const std::string& path) { return std::filesystem::path(path); }

std::string path_text(const std::filesystem::path& path) { return path.native(); }

std::FILE* open_file(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), binary_mode(mode).c_str());
}

#endif

}  // namespace host
