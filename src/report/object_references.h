// The objects that one object of a store names directly, each with the label
// that heads its table: objects named by an attribute's name (with an empty
// value), by the elements of a stream-connection list, or by a single value.
// One level only: what the found objects name in turn is not looked at.
#pragma once

#include <string>
#include <string_view>

#include "host/host_list.h"
#include "report/owned_list.h"

namespace repgen {

// Labels are cut to this many characters.
inline constexpr std::size_t kLabelLimit = 255;

class ObjectReferences {
public:
  // Collects the references of objectName, which the store must hold. The
  // object itself is never among them; each object is listed once, with the
  // label of its first finding, in the order found. streamList is the
  // store's "stream_list" when the caller has it loaded already (it must
  // outlive this object); otherwise it is loaded here.
  ObjectReferences(std::string_view storeName, std::string_view objectName,
                   const host::List* streamList = nullptr);
  ObjectReferences(const ObjectReferences&) = delete;
  ObjectReferences& operator=(const ObjectReferences&) = delete;

  // Parallel lists, owned by this object: entry i of labels() heads the
  // table of entry i of objects().
  const host::List* objects() const { return objects_.get(); }
  const host::List* labels() const { return labels_.get(); }
  bool empty() const { return host::list2_length(objects_.get()) == 0; }

private:
  // Each makes label, in place of what it held. Rule A: the object's "ITEM
  // MODEL" text; else, for a stream of the store, "STREAM " and its display
  // name; else the name itself.
  void label_by_name(std::string_view name, std::string& label) const;
  // Rule B, for the elements of stream-connection lists: as rule A, but an
  // "ITEM MODEL" text that reads "STREAM" in any letter case is followed by
  // a blank and the element's display name.
  void label_of_stream_element(std::string_view element, std::string& label) const;

  // stream: whether name is a stream connection (is_stream_attribute).
  void examine_attribute(std::string_view name, std::string_view value, bool stream);
  void add_stream_elements(std::string_view value);
  // Appends name and its label unless the store lacks the object, or name is
  // the object's own or listed already.
  void add_if_new(std::string_view name, bool streamElement);

  std::string store_;
  std::string object_;
  OwnedList ownStreams_;
  const host::List* streams_;
  OwnedList objects_;
  OwnedList labels_;
  std::string label_;  // each label in turn, before the list copies it
};

}  // namespace repgen
