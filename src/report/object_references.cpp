// The object being examined stands first in the object list while its
// attributes are walked, so that an attribute naming the object itself finds
// it "already listed"; it is taken out before the lists are handed on.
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

std::string cut_label(std::string label) {
  if (label.size() > kLabelLimit) label.resize(kLabelLimit);
  return label;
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
      ownStreams_(streamList ? nullptr : host::load_stored_list(storeName, "stream_list")),
      streams_(streamList ? streamList : ownStreams_.get()),
      objects_(make_list({objectName})),
      labels_(make_list({})) {
  const std::string ownLabel = label_by_name(objectName);
  host::list2_add_item(labels_.get(), ownLabel, 0, 0);

  // In the store's order by name. Whether a name is a stream connection is
  // one of the facts of the name, worked out once for the project.
  host::AttributeTexts attributes;
  host::view_sorted_attributes(store_, objectName, attributes);
  std::vector<const AttributeNameFacts*> facts;
  attribute_name_facts_of(attributes, facts);
  for (std::size_t i = 0; i < attributes.views.size(); ++i)
    examine_attribute(attributes.views[i].name, attributes.views[i].value, facts[i]->stream);

  // Both first entries are the object's own: the first equal entry goes.
  host::list2_delete_item(objects_.get(), objectName);
  host::list2_delete_item(labels_.get(), ownLabel);
}

std::string ObjectReferences::label_by_name(std::string_view name) const {
  std::string label;
  if (host::read_attribute(store_, name, "ITEM MODEL", label)) return cut_label(std::move(label));
  if (host::list2_member(streams_, name))
    return cut_label("STREAM " + display_name_of(name));
  return cut_label(std::string(name));
}

std::string ObjectReferences::label_of_stream_element(std::string_view element) const {
  std::string label;
  if (!host::read_attribute(store_, element, "ITEM MODEL", label)) return label_by_name(element);
  if (host::fold_equal(label, "STREAM")) {
    label += ' ';
    label += display_name_of(element);
  }
  return cut_label(std::move(label));
}

void ObjectReferences::examine_attribute(std::string_view name, std::string_view value,
                                         bool stream) {
  // a: an attribute named like an object, with an empty value (which is
  // never a number).
  if (value.empty()) add_if_new(name, false);

  const int elements = host::count_elements(value);
  // b: every element of a stream-connection list.
  if (elements > 0 && stream) {
    add_stream_elements(std::string(value));
    return;
  }
  // c: a single value that names an object.
  if (elements == 1) {
    const std::string_view single = host::without_end_blanks(value);
    if (!single.empty() && not_a_number(single)) add_if_new(single, false);
  }
}

void ObjectReferences::add_stream_elements(std::string value) {
  std::string element;
  while (!value.empty()) {
    const std::size_t before = value.size();
    element.clear();
    host::take_first_element(value, element);
    host::str_del_blanks(element);
    if (!element.empty()) add_if_new(element, true);
    // Every element taken shortens the value; stop should one not.
    if (value.size() >= before) break;
  }
}

void ObjectReferences::add_if_new(std::string_view name, bool streamElement) {
  if (!host::has_object(store_, name) || host::list2_member(objects_.get(), name)) return;
  const std::string label = streamElement ? label_of_stream_element(name) : label_by_name(name);
  host::list2_append_to_end(objects_.get(), name, 0);
  host::list2_append_to_end(labels_.get(), label, 0);
}

}  // namespace repgen
