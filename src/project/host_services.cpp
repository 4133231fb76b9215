// Registry, dialog, display-name and sizer answers, read from the settings
// of the loaded project.
#include "host/host_services.h"

#include "project/loaded_project.h"

namespace host {

namespace {

const HostSettings& settings() { return current_project().settings; }

// out = the setting's text and nonzero, or out cleared and 0 when it has none.
int answer(const std::optional<std::string>& setting, std::string& out) {
  if (!setting) {
    out.clear();
    return 0;
  }
  out = *setting;
  return 1;
}

}  // namespace

int vro_dlgs_GetVisibleProgramName(std::string& out) { return answer(settings().program_name, out); }

int OvRegGetCurrentVersionNumber(std::string& out) { return answer(settings().version, out); }

int vro_dlgs_GetVersionInfo(VersionInfo* record) {
  if (!record || !settings().build) return 0;
  record->build = *settings().build;
  return 1;
}

int VRORegGetInstallDir(std::string_view key, std::string& out) {
  if (!fold_equal(key, "SystemCacheDir")) {
    out.clear();
    return 0;
  }
  return answer(settings().system_cache_dir, out);
}

int DisplayMapper::GetNodeData(std::string_view name, std::string& out) {
  const std::string_view* display = FindNodeData(name);
  if (!display) return 0;
  out = *display;
  return 1;
}

const std::string_view* DisplayMapper::FindNodeData(std::string_view name) {
  return settings().display_name(name);
}

int CovVROLib::GetInteractiveSizerTemplateCode(std::string_view category, std::string_view type,
                                               std::string& code) {
  const SizerTemplate* t = settings().sizer_template(category, type);
  if (!t) {
    code.clear();
    return 0;
  }
  code = t->code;
  return 1;
}

}  // namespace host
