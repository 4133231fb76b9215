// The sizing filter: narrows an item's sizing attributes to those that the
// item's interactive sizer template names, plus its warnings and errors.
#pragma once

#include <string_view>
#include <vector>

#include "host/host_list.h"
#include "host/object_store.h"

namespace repgen {

// Removes entries from the parallel lists names and values, a name always
// with the value at the same position. Warning and error names stay; sizing
// notes and sizing calculations go; any other name stays only when the
// template of the item's category (characters 1 to 3 of objectName) and type
// (characters 5 to 14) names it. Without a template (a code of fewer than two
// characters, or no template list in the sizer store) only warnings and
// errors stay. The caller keeps both lists. Always returns 1.
int rep_gen_sizing_filter(host::List* names, host::List* values, std::string_view objectName);

// The same filter on an object's attributes as views, in place: what stays
// is what the lists of the same attributes would keep, each name and value
// read as a list holds it, up to a zero byte.
void rep_gen_sizing_filter(std::vector<host::AttributeView>& attributes,
                           std::string_view objectName);
// The same on an object's attributes as the host gave them; whether a name
// of texts that last (AttributeTexts::lasting) stays is worked out once for
// each template, and found again by where the name stands.
void rep_gen_sizing_filter(host::AttributeTexts& attributes, std::string_view objectName);

}  // namespace repgen
