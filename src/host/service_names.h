// The host's other services under names that say what they do, for the core
// to call. Nothing here for a host to implement: each name is one call of
// host_services.h or text_utils.h, answered by the same call of the host
// table (repgen_host.h) as before.
#pragma once

#include <string>
#include <string_view>

#include "host/host_services.h"
#include "host/text_utils.h"

namespace host {

// The program's visible name, version number and build text; each true
// when the host gave it (vro_dlgs_GetVisibleProgramName,
// OvRegGetCurrentVersionNumber, vro_dlgs_GetVersionInfo).
inline bool program_name(std::string& out) { return vro_dlgs_GetVisibleProgramName(out) != 0; }
inline bool program_version(std::string& out) { return OvRegGetCurrentVersionNumber(out) != 0; }
inline bool program_build(std::string& out) {
  VersionInfo info;
  if (!vro_dlgs_GetVersionInfo(&info)) return false;
  out.swap(info.build);
  return true;
}

// The system cache directory; true when the host knows it
// (VRORegGetInstallDir of "SystemCacheDir").
inline bool system_cache_dir(std::string& out) {
  return VRORegGetInstallDir("SystemCacheDir", out) != 0;
}

// The name to show for an attribute or object name; false, out as it was,
// when the host has none (DisplayMapper::GetNodeData).
inline bool shown_name(std::string_view name, std::string& out) {
  return DisplayMapper::GetNodeData(name, out) != 0;
}

// The same answer as a view: out views the host's own text where it lasts
// beyond the call (our JSON host), or scratch, which then holds it; false,
// out and scratch as they were, when the host has none.
bool shown_name_view(std::string_view name, std::string& scratch, std::string_view& out);

// The code of the interactive sizer template of an equipment category and
// type; false, code empty, when there is none
// (CovVROLib::GetInteractiveSizerTemplateCode).
inline bool sizer_template_code(std::string_view category, std::string_view type,
                                std::string& code) {
  return CovVROLib::GetInteractiveSizerTemplateCode(category, type, code) != 0;
}

// The local time, "YYYY-MM-DD HH:MM:SS" (timefunc_get_local_time).
inline void local_time(std::string& out) { timefunc_get_local_time(out); }

}  // namespace host
