// What the stand-in browser of the PDF tests prints.
#pragma once

namespace stand_in_browser {

inline constexpr const char* kPdf = "%PDF-1.4\n% printed by the stand-in browser\n%%EOF\n";

// A stand-in for qpdf, as a POSIX shell script's body (Windows runs no
// qpdf): it describes a PDF of three objects and writes its input to its
// output unchanged, so that the stand-in's PDF is the PDF.
inline constexpr const char* kQpdfScript =
    "case \"$1\" in\n"
    "--show-object=trailer) echo '<< /ID [ <00> <00> ] /Info 2 0 R /Root 1 0 R /Size 4 >>' ;;\n"
    "*) /bin/cp \"$3\" \"$4\" ;;\n"
    "esac\n";

}  // namespace stand_in_browser
