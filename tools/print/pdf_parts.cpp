#include "print/pdf_parts.h"

#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#ifndef _WIN32
// qpdf's own pointers are the standard library's.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/ClosedFileInputSource.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#endif

#include "base/native_path.h"
#include "files/failure.h"

namespace repgen::print {

using files::Failure;
using files::kFailed;

namespace fs = std::filesystem;

std::string furniture_html(long long first, long long last, long long total, double widthInches,
                           double heightInches) {
  char size[96];
  std::snprintf(size, sizeof size, "size:%.4fin %.4fin", widthInches, heightInches);
  char height[48];
  // A little short of the paper, so that no page runs over onto another.
  std::snprintf(height, sizeof height, "height:%.4fin", heightInches - 0.02);
  std::string html =
      std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>@page{") + size +
      ";margin:0}body{margin:0}div{position:relative;" + height +
      ";break-after:page;overflow:hidden}p{position:absolute;left:0;right:0;bottom:5mm;margin:0;"
      "text-align:center;color:#5b6776;font:7.5pt 'DejaVu Sans','Segoe UI',Arial,sans-serif}"
      "</style></head><body>";
  const std::string of = " of " + std::to_string(total) + "</p></div>";
  for (long long page = first; page <= last; ++page)
    html += "<div><p>page " + std::to_string(page) + of;
  return html + "</body></html>";
}

#ifdef _WIN32

PartPdf read_part_pdf(const fs::path&) {
  throw Failure(kFailed, "a report is printed in parts only where qpdf is installed");
}

void join_parts(const std::vector<PartPdf>&, const std::vector<FurniturePdf>&, const fs::path&,
                const PdfInformation&) {
  throw Failure(kFailed, "a report is printed in parts only where qpdf is installed");
}

#else

namespace {

using Object = QPDFObjectHandle;

// A PDF to read, whose file is open only while it is read (a report of
// thousands of parts would run out of open files otherwise), with qpdf's
// warnings kept out of the user's terminal.
struct OpenPdf {
  explicit OpenPdf(const fs::path& pdf)
      : source(std::make_shared<ClosedFileInputSource>(host::path_text(pdf).c_str())) {
    qpdf.setSuppressWarnings(true);
    source->stayOpen(true);
    qpdf.processInputSource(source);
  }
  std::vector<QPDFPageObjectHelper> pages() { return QPDFPageDocumentHelper(qpdf).getAllPages(); }
  void close() { source->stayOpen(false); }

  std::shared_ptr<ClosedFileInputSource> source;
  QPDF qpdf;
};

// The value of the object in out, from another PDF: an indirect object
// copied with all it reaches, a direct one rebuilt around such copies.
Object copied(QPDF& out, Object foreign) {
  if (foreign.isIndirect()) return out.copyForeignObject(foreign);
  if (foreign.isDictionary()) {
    Object result = Object::newDictionary();
    for (const std::string& key : foreign.getKeys()) result.replaceKey(key, copied(out, foreign.getKey(key)));
    return result;
  }
  if (foreign.isArray()) {
    Object result = Object::newArray();
    for (int i = 0; i < foreign.getArrayNItems(); ++i) result.appendItem(copied(out, foreign.getArrayItem(i)));
    return result;
  }
  return Object::parse(foreign.unparse());
}

// The furniture page as a form for out: its contents and resources, the
// size of its page.
Object furniture_form(QPDF& out, QPDFPageObjectHelper page) {
  std::string contents;
  for (Object stream : page.getPageContents()) {
    const std::shared_ptr<Buffer> data = stream.getStreamData();
    contents.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    contents += '\n';
  }
  Object form = out.newStream(contents);
  Object dict = form.getDict();
  dict.replaceKey("/Type", Object::newName("/XObject"));
  dict.replaceKey("/Subtype", Object::newName("/Form"));
  dict.replaceKey("/BBox", copied(out, page.getMediaBox()));
  Object resources = page.getAttribute("/Resources", false);
  if (resources.isDictionary()) dict.replaceKey("/Resources", copied(out, resources));
  return form;
}

// Stamps form over the page, its contents kept as they were beneath.
void overlay(QPDF& out, QPDFPageObjectHelper page, Object form) {
  Object resources = page.getAttribute("/Resources", true);
  if (!resources.isDictionary()) {
    resources = Object::newDictionary();
    page.getObjectHandle().replaceKey("/Resources", resources);
  }
  Object forms = resources.getKey("/XObject");
  if (!forms.isDictionary()) {
    forms = Object::newDictionary();
  } else if (forms.isIndirect()) {
    forms = forms.shallowCopy();
  }
  resources.replaceKey("/XObject", forms);
  std::string name = "/RepgenFurniture";
  while (forms.hasKey(name)) name += "0";
  forms.replaceKey(name, form);
  const std::string placed = page.placeFormXObject(form, name, page.getTrimBox().getArrayAsRectangle());
  page.addPageContents(out.newStream("q\n"), true);
  page.addPageContents(out.newStream("\nQ\n" + placed), false);
}

// The bookmarks: one for each heading that has a destination, each under
// the nearest heading of a higher level before it. The bookmarks of the
// first level are open, the others closed, so that the items show and
// their sections wait for a click.
struct Bookmark {
  std::string title;
  Object destination;
  int level = 1;
  long long parent = -1;  // index, or -1 for the outline itself
  std::vector<long long> children;
};

Object outline(QPDF& out, const std::vector<Bookmark>& marks, const std::vector<long long>& top) {
  Object root = out.makeIndirectObject(Object::newDictionary());
  std::vector<Object> objects;
  objects.reserve(marks.size());
  for (std::size_t i = 0; i < marks.size(); ++i) objects.push_back(out.makeIndirectObject(Object::newDictionary()));
  auto link = [&](Object value, const std::vector<long long>& kids) {
    if (kids.empty()) return;
    value.replaceKey("/First", objects[static_cast<std::size_t>(kids.front())]);
    value.replaceKey("/Last", objects[static_cast<std::size_t>(kids.back())]);
    for (std::size_t k = 0; k < kids.size(); ++k) {
      Object kid = objects[static_cast<std::size_t>(kids[k])];
      if (k > 0) kid.replaceKey("/Prev", objects[static_cast<std::size_t>(kids[k - 1])]);
      if (k + 1 < kids.size()) kid.replaceKey("/Next", objects[static_cast<std::size_t>(kids[k + 1])]);
    }
  };
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const Bookmark& mark = marks[i];
    Object value = objects[i];
    value.replaceKey("/Title", Object::newUnicodeString(mark.title));
    value.replaceKey("/Dest", mark.destination);
    value.replaceKey("/Parent", mark.parent < 0 ? root : objects[static_cast<std::size_t>(mark.parent)]);
    link(value, mark.children);
    if (!mark.children.empty())
      value.replaceKey("/Count", Object::newInteger((mark.parent < 0 ? 1 : -1) *
                                                    static_cast<long long>(mark.children.size())));
  }
  long long shown = static_cast<long long>(top.size());
  for (long long index : top) shown += static_cast<long long>(marks[static_cast<std::size_t>(index)].children.size());
  root.replaceKey("/Type", Object::newName("/Outlines"));
  root.replaceKey("/Count", Object::newInteger(shown));
  link(root, top);
  return root;
}

}  // namespace

PartPdf read_part_pdf(const fs::path& pdf) {
  try {
    OpenPdf in(pdf);
    PartPdf part;
    part.pdf = pdf;
    std::map<QPDFObjGen, long long> pageIndex;
    for (QPDFPageObjectHelper& page : in.pages())
      pageIndex.emplace(page.getObjectHandle().getObjGen(), part.pages++);
    Object catalog = in.qpdf.getRoot();
    for (const char* key : {"/ViewerPreferences", "/Lang", "/PageLayout"})
      if (catalog.hasKey(key)) part.wishes.emplace_back(key, catalog.getKey(key).unparseResolved());
    Object dests = catalog.getKey("/Dests");
    if (!dests.isDictionary()) return part;
    for (const std::string& name : dests.getKeys()) {
      Object array = dests.getKey(name);
      if (array.isDictionary()) array = array.getKey("/D");
      if (!array.isArray() || array.getArrayNItems() < 1) continue;
      const auto page = pageIndex.find(array.getArrayItem(0).getObjGen());
      if (page == pageIndex.end()) continue;
      // The view after the page: a kind and numbers, nothing that refers.
      std::string view;
      for (int i = 1; i < array.getArrayNItems(); ++i) {
        Object item = array.getArrayItem(i);
        if (!item.isName() && !item.isNumber() && !item.isNull()) {
          view.clear();
          break;
        }
        view += (i > 1 ? " " : "") + item.unparse();
      }
      if (view.empty()) continue;
      part.destinations.push_back({name.substr(1), page->second, std::move(view)});
    }
    return part;
  } catch (const std::exception& e) {
    throw Failure(kFailed, "qpdf could not read a part of the PDF: " + std::string(e.what()));
  }
}

void join_parts(const std::vector<PartPdf>& parts, const std::vector<FurniturePdf>& furniture,
                const fs::path& pdf, const PdfInformation& information) {
  try {
    QPDF out;
    out.setSuppressWarnings(true);
    out.emptyPDF();
    QPDFPageDocumentHelper outPages(out);
    // Every page in order, and the destinations of every part on them: the
    // first of a name counts, as the first element of an id does in one
    // page.
    std::vector<QPDFPageObjectHelper> pages;
    Object dests = Object::newDictionary();
    std::unordered_map<std::string, Object> byId;
    std::string version = "1.3";
    for (const PartPdf& part : parts) {
      OpenPdf in(part.pdf);
      if (in.qpdf.getPDFVersion() > version) version = in.qpdf.getPDFVersion();
      const std::size_t first = pages.size();
      for (QPDFPageObjectHelper& page : in.pages()) {
        outPages.addPage(page, false);
        pages.emplace_back(out.getAllPages().back());
      }
      in.close();
      for (const PartPdf::Destination& destination : part.destinations) {
        const std::size_t at = first + static_cast<std::size_t>(destination.page);
        const std::string name = "/" + destination.id;
        if (at >= pages.size() || dests.hasKey(name)) continue;
        Object array = Object::parse("[" + destination.view + "]");
        array.insertItem(0, pages[at].getObjectHandle());
        dests.replaceKey(name, array);
        byId.emplace(destination.id, array);
      }
    }
    std::size_t at = 0;
    for (const FurniturePdf& file : furniture) {
      OpenPdf in(file.pdf);
      for (QPDFPageObjectHelper& page : in.pages()) {
        if (at >= pages.size()) break;
        overlay(out, pages[at++], furniture_form(out, page));
      }
      in.close();
    }

    std::vector<Bookmark> marks;
    std::vector<long long> top;
    for (const PartPdf& part : parts)
      for (const PartHeading& heading : part.headings) {
        const auto found = byId.find(heading.id);
        if (found == byId.end()) continue;
        long long parent = marks.empty() ? -1 : static_cast<long long>(marks.size()) - 1;
        while (parent >= 0 && marks[static_cast<std::size_t>(parent)].level >= heading.level)
          parent = marks[static_cast<std::size_t>(parent)].parent;
        marks.push_back({heading.title, found->second, heading.level, parent, {}});
        const long long index = static_cast<long long>(marks.size()) - 1;
        (parent < 0 ? top : marks[static_cast<std::size_t>(parent)].children).push_back(index);
      }

    Object catalog = out.getRoot();
    // The first part's own wishes to the reader (the title shown, for one).
    if (!parts.empty())
      for (const auto& [key, value] : parts.front().wishes) catalog.replaceKey(key, Object::parse(value));
    catalog.replaceKey("/Dests", out.makeIndirectObject(dests));
    if (!marks.empty()) {
      catalog.replaceKey("/Outlines", outline(out, marks, top));
      catalog.replaceKey("/PageMode", Object::newName("/UseOutlines"));
    }
    Object info = Object::newDictionary();
    for (const auto& [key, value] : information_entries(information))
      info.replaceKey(key, Object::newUnicodeString(value));
    out.getTrailer().replaceKey("/Info", out.makeIndirectObject(info));

    QPDFWriter writer(out, host::path_text(pdf).c_str());
    writer.setMinimumPDFVersion(version);
    writer.setDeterministicID(true);
    writer.write();
  } catch (const Failure&) {
    throw;
  } catch (const std::exception& e) {
    throw Failure(kFailed, "qpdf could not join the parts of the PDF: " + std::string(e.what()));
  }
}

#endif

}  // namespace repgen::print
