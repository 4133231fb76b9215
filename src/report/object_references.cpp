// An attribute naming the object itself finds it "already listed", as the
// lists compare names: whatever the letter case.
#include "report/object_references.h"

#include <vector>

#include "base/ascii_fold.h"
#include "host/store_reads.h"
#include "host/text_utils.h"
#include "tables/attribute_name_facts.h"
#include "tables/display_name.h"
#include "tables/value_rules.h"

namespace repgen {

namespace {

void cut_label(std::string& label) {
  if (label.size() > kLabelLimit) label.resize(kLabelLimit);
}

// Nonzero from the host means "not a number": test a looks only at empty
// values, test c only at values that name something.
bool not_a_number(std::string_view text) {
  double number = 0;
  return host::convert_todouble(text, &number) != 0;
}

std::string display_name_of(std::string_view name) {
  std::string display;
  rep_gen_display_name(name, display);
  return display;
}

}  // namespace

ObjectReferences::ObjectReferences(std::string_view storeName, std::string_view objectName,
                                   const host::List* streamList)
    : store_(storeName),
      object_(objectName),
      ownStreams_(streamList ? nullptr : host::load_stored_list(storeName, "stream_list")),
      streams_(streamList ? streamList : ownStreams_.get()),
      objects_(make_list({})),
      labels_(make_list({})) {
  // The object's own label is asked for as every listed object's is, and
  // heads no table.
  label_by_name(objectName, label_);

  // In the store's order by name. Whether a name is a stream connection is
  // one of the facts of the name, worked out once for the project.
  host::AttributeTexts attributes;
  host::view_sorted_attributes(store_, objectName, attributes);
  std::vector<const AttributeNameFacts*> facts;
  attribute_name_facts_of(attributes, facts);
  for (std::size_t i = 0; i < attributes.views.size(); ++i)
    examine_attribute(attributes.views[i].name, attributes.views[i].value, facts[i]->stream);
}

void ObjectReferences::label_by_name(std::string_view name, std::string& label) const {
  if (!host::read_attribute(store_, name, "ITEM MODEL", label)) {
    if (host::list2_member(streams_, name)) {
      label.assign("STREAM ");
      label += display_name_of(name);
    } else {
      label.assign(name);
    }
  }
  cut_label(label);
}

void ObjectReferences::label_of_stream_element(std::string_view element,
                                               std::string& label) const {
  if (!host::read_attribute(store_, element, "ITEM MODEL", label)) {
    label_by_name(element, label);
    return;
  }
  if (host::fold_equal(label, "STREAM")) {
    label += ' ';
    label += display_name_of(element);
  }
  cut_label(label);
}

void ObjectReferences::examine_attribute(std::string_view name, std::string_view value,
                                         bool stream) {
  // a: an attribute named like an object, with an empty value (which is
  // never a number).
  if (value.empty()) add_if_new(name, false);

  const int elements = host::count_elements(value);
  // b: every element of a stream-connection list.
  if (elements > 0 && stream) {
    add_stream_elements(value);
    return;
  }
  // c: a single value that names an object.
  if (elements == 1) {
    const std::string_view single = host::without_end_blanks(value);
    if (!single.empty() && not_a_number(single)) add_if_new(single, false);
  }
}

void ObjectReferences::add_stream_elements(std::string_view value) {
  // One element a line; a final line feed ends the last one.
  while (!value.empty()) {
    const std::size_t feed = value.find('\n');
    const std::string_view element = host::without_end_blanks(value.substr(0, feed));
    value.remove_prefix(feed == std::string_view::npos ? value.size() : feed + 1);
    if (!element.empty()) add_if_new(element, true);
  }
}

void ObjectReferences::add_if_new(std::string_view name, bool streamElement) {
  if (!host::has_object(store_, name) || host::fold_equal(name, object_) ||
      host::list2_member(objects_.get(), name))
    return;
  if (streamElement)
    label_of_stream_element(name, label_);
  else
    label_by_name(name, label_);
  host::list2_append_to_end(objects_.get(), name, 0);
  host::list2_append_to_end(labels_.get(), label_, 0);
}

}  // namespace repgen
