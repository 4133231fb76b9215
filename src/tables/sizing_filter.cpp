#include "tables/sizing_filter.h"

#include <string>

#include "host/host_services.h"
#include "host/object_store.h"
#include "tables/value_rules.h"

namespace repgen {

namespace {

// The sizer store: the system cache directory followed by "\VROxt".
std::string sizer_store_name() {
  std::string dir;
  host::VRORegGetInstallDir("SystemCacheDir", dir);
  return dir + "\\VROxt";
}

// The template list of the item, or null when it has none.
host::List* load_template_list(std::string_view objectName) {
  const std::string_view category = objectName.substr(0, 3);
  const std::string_view type =
      objectName.size() < 5 ? std::string_view() : objectName.substr(4, 10);
  std::string code;
  host::CovVROLib::GetInteractiveSizerTemplateCode(category, type, code);
  if (code.size() <= 1) return nullptr;
  const std::string store = sizer_store_name();
  const std::string templateObject = "Sizing - " + code;
  if (!host::_ov_ld_27(store, templateObject)) return nullptr;
  return host::lo_load_list2(store, templateObject);
}

bool attribute_stays(std::string_view name, const host::List* templateList) {
  if (slot_is_warning(name) || slot_is_error(name)) return true;
  if (slot_is_sizing_calc(name) || slot_is_sizing_note(name)) return false;
  return host::list2_member(templateList, name) != 0;
}

}  // namespace

int rep_gen_sizing_filter(host::List* names, host::List* values, std::string_view objectName) {
  if (!names || !values) return 1;
  host::List* templateList = load_template_list(objectName);
  // Whether a name stays ignores letter case, as the lists' comparisons do,
  // so removing one by one each name that goes, first equal entry first,
  // leaves the names that stay: they are kept in one pass.
  host::list2_keep_slots(names, values, [templateList](std::string_view name) {
    return attribute_stays(name, templateList);
  });
  host::list2_delete(templateList);
  return 1;
}

}  // namespace repgen
