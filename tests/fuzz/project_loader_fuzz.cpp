// The project loader on any text: a load either succeeds, and every store,
// object, attribute and list of the new project then answers through the
// host calls, or fails with a message that names the source and leaves the
// project loaded before in force.
//
// Input: the project file's text, loaded from memory and from a file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "fuzz_workspace.h"
#include "host/host_list.h"
#include "host/host_services.h"
#include "host/object_store.h"
#include "project/list_entries.h"
#include "project/loaded_project.h"
#include "project/project_loader.h"

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "project loader: %s\n", what);
    std::abort();
  }
}

constexpr std::string_view kBase =
    R"({"stores": {"base": {"P-101": {"attributes": {"Type": "PUMP"}, "list": ["a"]}}}})";

bool base_in_force() {
  std::string value;
  return host::_ov_ld_10("base", "p-101", "TYPE", value, "") == 1 && value == "PUMP";
}

// Reads all of the project in force through the host calls, as the reports do.
void read_everything() {
  const host::Project& project = host::current_project();
  for (const host::Store& store : project.stores) {
    check(host::_ov_ld_31(store.name) == 1, "a loaded store is not there");
    for (const std::string& object : host::store_object_names(store.name)) {
      check(host::_ov_ld_27(store.name, object) == 1, "a loaded object is not there");
      host::List* names = nullptr;
      host::List* values = nullptr;
      check(host::lo_load_list2_all_sorted(store.name, object, &names, &values) == 1,
            "a loaded object has no attribute lists");
      check(host::list2_length(names) == host::list2_length(values), "attribute lists differ");
      for (int i = 0; i < host::list2_length(names); ++i) {
        // Whole texts: names and values may hold zero bytes.
        const std::string& name = names->entries[i].text;
        std::string value;
        check(host::_ov_ld_10(store.name, object, name, value, "") == 1, "an attribute is lost");
        check(value == values->entries[i].text, "an attribute reads back another value");
        if (i > 0)
          check(!host::attribute_name_before(name, names->entries[i - 1].text),
                "attributes out of order");
        host::vro_proc_is_stream(name, 0);
      }
      host::list2_delete(names);
      host::list2_delete(values);
      host::list2_delete(host::lo_load_list2(store.name, object));
      std::string shown;
      host::DisplayMapper::GetNodeData(object, shown);
    }
  }
  std::string text;
  host::vro_dlgs_GetVisibleProgramName(text);
  host::OvRegGetCurrentVersionNumber(text);
  host::VersionInfo info;
  host::vro_dlgs_GetVersionInfo(&info);
  host::VRORegGetInstallDir("SystemCacheDir", text);
  for (const auto& t : project.settings.sizer_templates)
    host::CovVROLib::GetInteractiveSizerTemplateCode(t.category, t.type, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!base_in_force()) check(host::load_project_text(kBase, "base.json"), "the base did not load");
  const std::string_view json = fuzzing::as_text(data, size);
  const bool loaded = host::load_project_text(json, "fuzz.json");
  const std::string error = host::last_load_error();
  if (loaded) {
    check(error.empty(), "a load that worked left a message");
    read_everything();
  } else {
    check(error.rfind("fuzz.json:", 0) == 0, "the message does not begin with the source");
    check(error.size() > std::string_view("fuzz.json: ").size(), "the message says nothing");
    check(base_in_force(), "a failed load changed the project in force");
  }
  // The same text as a file, which is read in pieces: the same outcome and
  // the same message.
  fuzzing::workspace();
  fuzzing::put_file("fuzz.json", json);
  check(host::load_project("fuzz.json") == loaded, "the file loads otherwise than its text");
  check(host::last_load_error() == error, "the file's message differs from its text's");
  return 0;
}
