// Attribute name facts: what an attribute table works out from an
// attribute's name alone (the name as shown, its message kind, whether it
// names a stream connection, the filters that look at nothing else). The
// objects of a plant share most of their attribute names, so the facts of
// each name are worked out once and kept, keyed by the name as stored, for
// as long as the same project is in force: its settings say which names are
// stream connections.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/store_reads.h"

#include "tables/message_sections.h"
#include "tables/value_rules.h"

namespace repgen {

// Shown attribute names are wrapped into pieces of this width.
constexpr int kShownNameWidth = 48;

struct AttributeNameFacts {
  bool stream = false;       // host::is_stream_attribute
  bool passedOver = false;   // never shown: "object name", a first "_" or "Cp"
  bool described = false;    // "Description" or "COMPONENT FLOW RATES"
  bool stageUnits = false;   // the shown name states column-profile units
  bool itemModel = false;    // "item model", in any letter case
  ValueShape shape = ValueShape::kLines;
  std::optional<MessageKind> message;  // the kind of the shown name
  std::string shown;  // TavUtilTrimSlot(name, kShownNameWidth)
  bool shownJoins = false;    // RowPlan::name_joins(shown)
  bool shownTagFree = false;  // shown holds no "<"
};

// The facts of the name of each attribute, in order, into facts. It first
// forgets every name's facts once very many names are known, so that a
// project of ever new names does not make the record grow without end; the
// records stay valid until the next call or another project.
void attribute_name_facts_of(std::span<const host::AttributeView> attributes,
                             std::vector<const AttributeNameFacts*>& facts);
// The same for an object's attributes as the host gave them. Names of texts
// that last (AttributeTexts::lasting) are found again by where they stand,
// before their bytes are looked at: a project keeps each of its names once.
void attribute_name_facts_of(const host::AttributeTexts& attributes,
                             std::vector<const AttributeNameFacts*>& facts);

}  // namespace repgen
