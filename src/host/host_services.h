// Other host services the reports call: the dialogs library and registry
// utilities (program name, version, build, system cache directory), the
// display-name mapper and the sizer library.
//
// Each is answered through the host table in force (host_table.h). Our
// project host takes each answer from the loaded project (its "registry",
// "display_names" and "sizer_templates"), with the defaults of the README.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Nonzero when the visible program name was written into out.
int vro_dlgs_GetVisibleProgramName(std::string& out);
// Nonzero when the current version number was written into out.
int OvRegGetCurrentVersionNumber(std::string& out);

// The host's version record; the reports read only its build text.
struct VersionInfo {
  std::string build;
};
// Nonzero when it filled the record.
int vro_dlgs_GetVersionInfo(VersionInfo* record);

// Writes the directory for key ("SystemCacheDir") into out; nonzero when known.
int VRORegGetInstallDir(std::string_view key, std::string& out);

struct DisplayMapper {
  // Nonzero when a display name for name was found and written into out;
  // out is left as it was otherwise.
  static int GetNodeData(std::string_view name, std::string& out);
};

struct CovVROLib {
  // code = the code of the first interactive sizer template whose category and
  // type equal the given ones (blanks at the ends ignored, letter case
  // ignored); empty when there is none. Returns nonzero when found.
  static int GetInteractiveSizerTemplateCode(std::string_view category, std::string_view type,
                                             std::string& code);
};

}  // namespace host
