// Joining the PDFs of a report printed in parts: the pages in order, each
// under its page of furniture, the destinations of every part on the joined
// pages (so that a link from one part leads into another), the outline from
// the parts' headings, the first part's wishes to the reader and the
// report's information; and what stops a join, said as the user reads it.
// The parts are small PDFs made here with qpdf's library, shaped as the
// browser prints them, one of them packed as other programs write PDFs.
#include "print/pdf_parts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "files/failure.h"
#include "support/test_platform.h"
#include "support/test_support.h"

namespace repgen::print {
namespace {

using Object = QPDFObjectHandle;

// A PDF of A4 pages, each showing its text; each named destination leads to
// the top of a page, and the first page holds a link to each name of links.
// packed: its objects in object streams, under a cross-reference stream,
// and the pages' size and resources given once by their page tree.
void write_pdf(const std::string& file, const std::vector<std::string>& texts,
               const std::vector<std::pair<std::string, int>>& destinations,
               const std::vector<std::string>& links = {}, bool packed = false) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFPageDocumentHelper pages(pdf);
  for (const std::string& text : texts) {
    Object page = pdf.makeIndirectObject(Object::parse("<< /Type /Page /MediaBox [0 0 595 842] >>"));
    page.replaceKey("/Contents", pdf.newStream("% " + text + "\n0 0 10 10 re f\n"));
    page.replaceKey("/Resources", Object::parse("<< /ProcSet [/PDF] >>"));
    pages.addPage(QPDFPageObjectHelper(page), false);
  }
  std::vector<Object> all = pdf.getAllPages();
  Object annots = Object::newArray();
  for (const std::string& name : links)
    annots.appendItem(pdf.makeIndirectObject(
        Object::parse("<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /Dest /" + name + " >>")));
  if (!links.empty()) all.front().replaceKey("/Annots", annots);
  Object dests = Object::newDictionary();
  for (const auto& [name, page] : destinations) {
    Object array = Object::parse("[/XYZ 0 800 0]");
    array.insertItem(0, all[static_cast<std::size_t>(page)]);
    dests.replaceKey("/" + name, array);
  }
  pdf.getRoot().replaceKey("/Dests", pdf.makeIndirectObject(dests));
  pdf.getRoot().replaceKey("/ViewerPreferences", Object::parse("<< /DisplayDocTitle true >>"));
  if (packed) {
    Object tree = pdf.getRoot().getKey("/Pages");
    tree.replaceKey("/MediaBox", Object::parse("[0 0 595 842]"));
    tree.replaceKey("/Resources", Object::parse("<< /ProcSet [/PDF] >>"));
    for (Object page : all) {
      page.removeKey("/MediaBox");
      page.removeKey("/Resources");
    }
  }
  QPDFWriter writer(pdf, file.c_str());
  if (packed) writer.setObjectStreamMode(qpdf_o_generate);
  writer.write();
}

std::string stream_text(Object stream) {
  const std::shared_ptr<Buffer> data = stream.getStreamData();
  return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

// What each page of the joined PDF shows, its own and under it the
// furniture's: the words after "% " in each content stream and form; then
// the page's own size, which it must have now that its part's page tree
// is gone.
std::string page_texts(QPDF& pdf) {
  auto words = [](const std::string& data) {
    const std::size_t at = data.find("% ");
    return at == std::string::npos ? std::string() : data.substr(at + 2, data.find('\n', at) - at - 2);
  };
  std::string texts;
  for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
    for (Object stream : page.getPageContents()) texts += words(stream_text(stream));
    Object forms = page.getAttribute("/Resources", false).getKey("/XObject");
    for (const std::string& name : forms.getKeys()) texts += " under " + words(stream_text(forms.getKey(name)));
    texts += " " + page.getObjectHandle().getKey("/MediaBox").unparseResolved() + "\n";
  }
  return texts;
}

// Whether qpdf reads every object of the PDF and every stream's data
// without a complaint: the cross-reference table leads to each object.
void expect_sound(const std::string& file) {
  QPDF pdf;
  pdf.processFile(file.c_str());
  for (Object object : pdf.getAllObjects())
    if (object.isStream()) object.getStreamData();
  EXPECT_EQ(pdf.getWarnings().size(), 0u) << file;
}

// The page (from 1) each destination leads to, "name:page" a line.
std::string destination_pages(QPDF& pdf) {
  std::vector<Object> pages = pdf.getAllPages();
  std::string text;
  Object dests = pdf.getRoot().getKey("/Dests");
  for (const std::string& name : dests.getKeys()) {
    Object array = dests.getKey(name);
    for (std::size_t i = 0; i < pages.size(); ++i)
      if (pages[i].getObjGen() == array.getArrayItem(0).getObjGen())
        text += name + ":" + std::to_string(i + 1) + " " + array.getArrayItem(1).unparse() + "\n";
  }
  return text;
}

// The outline, a line each bookmark: its depth, title, page and count.
void outline_lines(QPDF& pdf, Object first, int depth, std::string& text) {
  std::vector<Object> pages = pdf.getAllPages();
  for (Object mark = first; mark.isDictionary(); mark = mark.getKey("/Next")) {
    long long page = 0;
    for (std::size_t i = 0; i < pages.size(); ++i)
      if (pages[i].getObjGen() == mark.getKey("/Dest").getArrayItem(0).getObjGen()) page = static_cast<long long>(i) + 1;
    text += std::string(static_cast<std::size_t>(depth) * 2, ' ') + mark.getKey("/Title").getUTF8Value() + " p" +
            std::to_string(page) +
            (mark.hasKey("/Count") ? " count " + std::to_string(mark.getKey("/Count").getIntValue()) : "") + "\n";
    outline_lines(pdf, mark.getKey("/First"), depth + 1, text);
  }
}

TEST(PdfParts, JoinsThePartsUnderTheirPageNumbersWithDestinationsAndBookmarks) {
  testing_support::TempDir dir;
  // The contents in the first part, leading to the items of the second; an
  // id that both parts have leads where the first part has it.
  write_pdf(dir.file("part-1.pdf"), {"contents", "pump"}, {{"Contents", 0}, {"P-1", 1}, {"twice", 1}},
            {"V-1", "P-1"});
  write_pdf(dir.file("part-2.pdf"), {"vessel", "vessel, page 2", "streams"},
            {{"V-1", 0}, {"twice", 2}, {"Streams and more", 2}, {"unshown", 1}}, {"Contents"}, true);
  write_pdf(dir.file("furniture-1.pdf"), {"page 1 of 5", "page 2 of 5", "page 3 of 5"}, {});
  write_pdf(dir.file("furniture-2.pdf"), {"page 4 of 5", "page 5 of 5"}, {});

  std::vector<PartPdf> parts{read_part_pdf(dir.file("part-1.pdf")), read_part_pdf(dir.file("part-2.pdf"))};
  ASSERT_EQ(parts[0].pages, 2);
  ASSERT_EQ(parts[1].pages, 3);
  EXPECT_EQ(parts[0].wishes,
            (std::vector<std::pair<std::string, std::string>>{{"/ViewerPreferences", "<< /DisplayDocTitle true >>"}}));
  parts[0].headings = {{1, "Cost report", "Contents"}, {2, "P-1 Feed pump", "P-1"}, {2, "lost", "nowhere"}};
  parts[1].headings = {{2, "V-1 Surge vessel", "V-1"}, {3, "Its second page", "unshown"},
                       {1, "Streams and more", "Streams and more"}};
  const std::vector<FurniturePdf> furniture{{dir.file("furniture-1.pdf"), 1, 3}, {dir.file("furniture-2.pdf"), 4, 5}};
  join_parts(parts, furniture, dir.file("joined.pdf"), {"Cost report \xc3\xa9", 1700000000});
  expect_sound(dir.file("joined.pdf"));
  // The same parts give the same file, byte for byte.
  join_parts(parts, furniture, dir.file("again.pdf"), {"Cost report \xc3\xa9", 1700000000});
  EXPECT_EQ(testing_support::read_file(dir.file("again.pdf")), testing_support::read_file(dir.file("joined.pdf")));

  QPDF joined;
  joined.processFile(dir.file("joined.pdf").c_str());
  EXPECT_EQ(page_texts(joined), "contents under page 1 of 5 [ 0 0 595 842 ]\n"
                                "pump under page 2 of 5 [ 0 0 595 842 ]\n"
                                "vessel under page 3 of 5 [ 0 0 595 842 ]\n"
                                "vessel, page 2 under page 4 of 5 [ 0 0 595 842 ]\n"
                                "streams under page 5 of 5 [ 0 0 595 842 ]\n");
  EXPECT_EQ(destination_pages(joined), "/Contents:1 /XYZ\n"
                                       "/P-1:2 /XYZ\n"
                                       "/Streams and more:5 /XYZ\n"
                                       "/V-1:3 /XYZ\n"
                                       "/twice:2 /XYZ\n"
                                       "/unshown:4 /XYZ\n");
  // The links keep their names, which now lead into the other part: from
  // page 1 to page 3, and back from page 3 to page 1.
  auto link_names = [&](std::size_t page) {
    std::string names;
    Object page_object = joined.getAllPages()[page];
    for (Object link : page_object.getKey("/Annots").getArrayAsVector())
      names += link.getKey("/Dest").unparse() + " ";
    return names;
  };
  EXPECT_EQ(link_names(0), "/V-1 /P-1 ");
  EXPECT_EQ(link_names(2), "/Contents ");

  std::string outline;
  outline_lines(joined, joined.getRoot().getKey("/Outlines").getKey("/First"), 0, outline);
  EXPECT_EQ(outline, "Cost report p1 count 2\n"
                     "  P-1 Feed pump p2\n"
                     "  V-1 Surge vessel p3 count -1\n"
                     "    Its second page p4\n"
                     "Streams and more p5\n");
  EXPECT_EQ(joined.getRoot().getKey("/Outlines").getKey("/Count").getIntValue(), 4);
  EXPECT_EQ(joined.getRoot().getKey("/PageMode").unparse(), "/UseOutlines");
  EXPECT_EQ(joined.getRoot().getKey("/ViewerPreferences").unparse(), "<< /DisplayDocTitle true >>");

  Object info = joined.getTrailer().getKey("/Info");
  EXPECT_EQ(info.getKey("/Title").getUTF8Value(), "Cost report \xc3\xa9");
  EXPECT_EQ(info.getKey("/Creator").getUTF8Value(), std::string("repgen ") + REPGEN_VERSION_TEXT);
  EXPECT_EQ(info.getKey("/Producer").getUTF8Value(), std::string("repgen ") + REPGEN_VERSION_TEXT);
  EXPECT_EQ(info.getKey("/CreationDate").getUTF8Value(), "D:20231114221320Z");
  EXPECT_EQ(info.getKey("/ModDate").getUTF8Value(), "D:20231114221320Z");
}

// Each way a join can fail stops it with words that say why; what it wrote
// is then the caller's to throw away.
TEST(PdfParts, AJoinThatCannotBeDoneIsAFailureThatSaysWhy) {
  testing_support::TempDir dir;
  const std::string folder = dir.path().string();
  write_pdf(dir.file("part-1.pdf"), {"contents", "pump"}, {{"Contents", 0}});
  write_pdf(dir.file("part-2.pdf"), {"vessel", "streams"}, {{"V-1", 0}});
  write_pdf(dir.file("furniture-1.pdf"), {"page 1 of 4", "page 2 of 4", "page 3 of 4", "page 4 of 4"}, {});
  write_pdf(dir.file("furniture-short.pdf"), {"page 1 of 4", "page 2 of 4", "page 3 of 4"}, {});
  const std::vector<PartPdf> parts{read_part_pdf(dir.file("part-1.pdf")), read_part_pdf(dir.file("part-2.pdf"))};
  const std::vector<FurniturePdf> furniture{{dir.file("furniture-1.pdf"), 1, 4}};
  struct Case {
    const char* what;
    std::function<void()> before, after;
    std::vector<FurniturePdf> furniture;
    std::string pdf;
    std::string message;
  };
  const auto nothing = [] {};
  const std::vector<Case> cases{
      {"a part gone since it was printed", [&] { std::filesystem::rename(dir.file("part-2.pdf"), dir.file("gone.pdf")); },
       [&] { std::filesystem::rename(dir.file("gone.pdf"), dir.file("part-2.pdf")); }, furniture, dir.file("out.pdf"),
       "qpdf could not join the parts of the PDF: open " + folder +
           "/part-2.pdf: No such file or directory"},
      {"the page numbers one page short", nothing, nothing, {{dir.file("furniture-short.pdf"), 1, 4}},
       dir.file("out.pdf"), "the page number of page 4 was not printed"},
      {"page numbers for fewer pages", nothing, nothing, {{dir.file("furniture-1.pdf"), 1, 3}}, dir.file("out.pdf"),
       "the page number of page 4 was not printed"},
      {"no folder for the PDF", nothing, nothing, furniture, dir.file("no folder/out.pdf"),
       "the joined PDF cannot be written: No such file or directory"},
      {"a full disk", [] { testing_support::limit_file_size(1024); }, [] { testing_support::lift_file_size_limit(); },
       furniture, dir.file("out.pdf"), "the joined PDF cannot be written: File too large"},
  };
  for (const Case& c : cases) {
    c.before();
    std::string message = "no failure";
    try {
      join_parts(parts, c.furniture, c.pdf, {"Cost report", 1700000000});
    } catch (const files::Failure& e) {
      message = e.what();
      EXPECT_EQ(e.kind(), files::kFailed) << c.what;
    }
    c.after();
    EXPECT_EQ(message, c.message) << c.what;
  }
  // Nothing of the cases stays in the way of a join that can be done.
  join_parts(parts, furniture, dir.file("out.pdf"), {"Cost report", 1700000000});
  expect_sound(dir.file("out.pdf"));
}

TEST(PdfParts, APartThatIsNoPdfIsAFailure) {
  testing_support::TempDir dir;
  testing_support::write_file(dir.file("part-1.pdf"), "%PDF-1.4\nnot a PDF at all\n");
  EXPECT_THROW(read_part_pdf(dir.file("part-1.pdf")), files::Failure);
  EXPECT_THROW(read_part_pdf(dir.file("missing.pdf")), files::Failure);
}

}  // namespace
}  // namespace repgen::print
