// What the stand-in browser of the PDF tests prints.
#pragma once

namespace stand_in_browser {

inline constexpr const char* kPdf = "%PDF-1.4\n% printed by the stand-in browser\n%%EOF\n";

}  // namespace stand_in_browser
