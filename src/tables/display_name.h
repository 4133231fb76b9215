// Display names of streams and blocks, as the host's mapper gives them.
#pragma once

#include <string>
#include <string_view>

namespace repgen {

// out = the display name of name, or of each entry of a comma-separated list
// joined by ","; a name the mapper does not know stands for itself. An empty
// name leaves out as it is.
void rep_gen_display_name(std::string_view name, std::string& out);
// The text that rep_gen_display_name gives for name (empty for an empty
// name), as a view: of name itself where the mapper has no display name for
// it, else of scratch, which it then fills. Valid while those are.
std::string_view display_name_view(std::string_view name, std::string& scratch);

}  // namespace repgen
