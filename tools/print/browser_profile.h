// The browser's profile for a print: a fresh folder in the temporary folder,
// so that no setting, cache or extension of another run reaches the print,
// removed afterwards. Its name is made from the PDF's path, so that the next
// print to the same PDF finds and removes the profile a killed print left.
#pragma once

#include <filesystem>
#include <string>

namespace repgen::print {

class BrowserProfile {
public:
  // Removes the profiles that killed prints to pdfPath (absolute, links
  // followed) left, then makes a new one. The caller holds the PDF's lock:
  // no other print to that PDF is running then. Throws Failure (kFailed)
  // with the reason when the folder cannot be made.
  explicit BrowserProfile(const std::string& pdfPath);
  ~BrowserProfile();
  BrowserProfile(const BrowserProfile&) = delete;
  BrowserProfile& operator=(const BrowserProfile&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Where the browser's standard output and error go.
  std::filesystem::path log() const { return path_ / "chromium.log"; }

private:
  std::filesystem::path path_;
};

}  // namespace repgen::print
