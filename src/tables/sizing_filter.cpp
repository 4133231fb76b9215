#include "tables/sizing_filter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/service_names.h"
#include "host/store_reads.h"
#include "tables/value_rules.h"

namespace repgen {

namespace {

// The sizer store: the system cache directory followed by "\VROxt".
std::string sizer_store_name() {
  std::string dir;
  host::system_cache_dir(dir);
  return dir + "\\VROxt";
}

// The template lists that the items of a report ask for, each loaded from
// the sizer store once for the project in force rather than once per item:
// a template may name thousands of attributes, and every item of its
// category and type asks for it. The project does not change while it is in
// force, so neither do its templates; another project starts the record over.
class TemplateLists {
public:
  // The template list of code, or null when the sizer store has none of
  // that name.
  const host::List* list_of(const std::string& code) {
    const std::uint64_t now = host::project_generation();
    if (generation_ != now || !known_) {
      lists_.clear();
      store_ = sizer_store_name();
      generation_ = now;
      known_ = true;
    }
    auto [at, added] = lists_.try_emplace(code);
    if (added) {
      const std::string templateObject = "Sizing - " + code;
      if (host::has_object(store_, templateObject))
        at->second = ListHandle(host::load_stored_list(store_, templateObject));
    }
    return at->second.get();
  }

private:
  struct DeleteList {
    void operator()(host::List* list) const { host::list2_delete(list); }
  };
  using ListHandle = std::unique_ptr<host::List, DeleteList>;

  std::uint64_t generation_ = 0;
  bool known_ = false;
  std::string store_;
  std::map<std::string, ListHandle> lists_;  // code -> its list, null for none
};

TemplateLists& template_lists() {
  static TemplateLists lists;
  return lists;
}

// The template list of the item, or null when it has none.
const host::List* template_list(std::string_view objectName) {
  const std::string_view category = objectName.substr(0, 3);
  const std::string_view type =
      objectName.size() < 5 ? std::string_view() : objectName.substr(4, 10);
  std::string code;
  host::sizer_template_code(category, type, code);
  if (code.size() <= 1) return nullptr;
  return template_lists().list_of(code);
}

bool attribute_stays(std::string_view name, const host::List* templateList) {
  if (slot_is_warning(name) || slot_is_error(name)) return true;
  if (slot_is_sizing_calc(name) || slot_is_sizing_note(name)) return false;
  return host::list2_member(templateList, name) != 0;
}

}  // namespace

int rep_gen_sizing_filter(host::List* names, host::List* values, std::string_view objectName) {
  if (!names || !values) return 1;
  const host::List* templateList = template_list(objectName);
  // Whether a name stays ignores letter case, as the lists' comparisons do,
  // so removing one by one each name that goes, first equal entry first,
  // leaves the names that stay: they are kept in one pass.
  host::list2_keep_slots(names, values, [templateList](std::string_view name) {
    return attribute_stays(name, templateList);
  });
  return 1;
}

void rep_gen_sizing_filter(std::vector<host::AttributeView>& attributes,
                           std::string_view objectName) {
  const host::List* templateList = template_list(objectName);
  const auto up_to_zero = [](std::string_view text) { return text.substr(0, text.find('\0')); };
  std::size_t kept = 0;
  for (const host::AttributeView& a : attributes) {
    const host::AttributeView read{up_to_zero(a.name), up_to_zero(a.value)};
    if (attribute_stays(read.name, templateList)) attributes[kept++] = read;
  }
  attributes.resize(kept);
}

}  // namespace repgen
