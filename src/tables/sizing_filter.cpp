#include "tables/sizing_filter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/short_bytes.h"
#include "base/slot_table.h"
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

bool attribute_stays(std::string_view name, const host::List* templateList) {
  if (slot_is_warning(name) || slot_is_error(name)) return true;
  if (slot_is_sizing_calc(name) || slot_is_sizing_note(name)) return false;
  return host::list2_member(templateList, name) != 0;
}

// A template list with what it was asked of the names that last: whether
// each stays, found again by where the name stands. The items of a
// category and type share their sizing attributes' names, which the project
// keeps once each.
class SizerTemplate {
public:
  explicit SizerTemplate(host::List* list) : list_(list) {}

  const host::List* list() const { return list_.get(); }

  // Whether a name of texts that last (host::AttributeTexts::lasting) stays.
  bool lasting_name_stays(std::string_view name) {
    if (count_ >= kMostNames) {
      slots_.clear();
      count_ = 0;
    }
    host::make_room_for_one(slots_, count_);
    const auto tag = static_cast<std::uint32_t>(host::place_mix(name) >> 32 | 1u);
    Slot& slot = slots_[host::probe_slots(slots_, tag, [&](const Slot& s) {
      return s.data == name.data() && s.size == name.size();
    })];
    if (slot.tag == 0) {
      slot = {tag, name.data(), name.size(), attribute_stays(name, list())};
      ++count_;
    }
    return slot.stays;
  }

private:
  struct DeleteList {
    void operator()(host::List* list) const { host::list2_delete(list); }
  };
  // Past this many names the record starts over, so that a project of ever
  // new names does not make it grow without end.
  static constexpr std::size_t kMostNames = std::size_t{1} << 16;
  struct Slot {
    std::uint32_t tag = 0;  // 0 for a free slot
    const char* data = nullptr;
    std::size_t size = 0;
    bool stays = false;
  };

  std::unique_ptr<host::List, DeleteList> list_;  // null: none in the sizer store
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

// The template lists that the items of a report ask for, each loaded from
// the sizer store once for the project in force rather than once per item:
// a template may name thousands of attributes, and every item of its
// category and type asks for it. The project does not change while it is in
// force, so neither do its templates, nor the places of its names; another
// project starts the record over.
class TemplateLists {
public:
  // The template of code.
  SizerTemplate& template_of(const std::string& code) {
    const std::uint64_t now = host::project_generation();
    if (generation_ != now || !known_) {
      lists_.clear();
      store_ = sizer_store_name();
      generation_ = now;
      known_ = true;
    }
    auto at = lists_.find(code);
    if (at == lists_.end()) {
      const std::string templateObject = "Sizing - " + code;
      host::List* list = host::has_object(store_, templateObject)
                             ? host::load_stored_list(store_, templateObject)
                             : nullptr;
      at = lists_.try_emplace(code, list).first;
    }
    return at->second;
  }

private:
  std::uint64_t generation_ = 0;
  bool known_ = false;
  std::string store_;
  std::map<std::string, SizerTemplate> lists_;  // code -> its template
};

TemplateLists& template_lists() {
  static TemplateLists lists;
  return lists;
}

// The template of the item, or null when it has none.
SizerTemplate* template_of(std::string_view objectName) {
  const std::string_view category = objectName.substr(0, 3);
  const std::string_view type =
      objectName.size() < 5 ? std::string_view() : objectName.substr(4, 10);
  std::string code;
  host::sizer_template_code(category, type, code);
  if (code.size() <= 1) return nullptr;
  return &template_lists().template_of(code);
}

// The filter on views, in place; names of lasting texts are found again.
void filter_views(std::vector<host::AttributeView>& attributes, std::string_view objectName,
                  bool lasting) {
  SizerTemplate* sizer = template_of(objectName);
  const host::List* templateList = sizer ? sizer->list() : nullptr;
  const auto up_to_zero = [](std::string_view text) {
    return host::holds_byte(text, '\0') ? text.substr(0, text.find('\0')) : text;
  };
  std::size_t kept = 0;
  for (const host::AttributeView& a : attributes) {
    const host::AttributeView read{up_to_zero(a.name), up_to_zero(a.value)};
    const bool stays = lasting && sizer ? sizer->lasting_name_stays(read.name)
                                        : attribute_stays(read.name, templateList);
    if (stays) attributes[kept++] = read;
  }
  attributes.resize(kept);
}

}  // namespace

int rep_gen_sizing_filter(host::List* names, host::List* values, std::string_view objectName) {
  if (!names || !values) return 1;
  const SizerTemplate* sizer = template_of(objectName);
  const host::List* templateList = sizer ? sizer->list() : nullptr;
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
  filter_views(attributes, objectName, false);
}

void rep_gen_sizing_filter(host::AttributeTexts& attributes, std::string_view objectName) {
  filter_views(attributes.views, objectName, attributes.lasting);
}

}  // namespace repgen
