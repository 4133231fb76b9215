#include "print/pdf_parts.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#ifndef _WIN32
// qpdf's own pointers are the standard library's.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFCryptoImpl.hh>
#include <qpdf/QPDFCryptoProvider.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#endif

#include "base/native_path.h"
#include "files/failure.h"
#include "files/os_files.h"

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

// A PDF to read, with qpdf's warnings kept out of the user's terminal.
struct OpenPdf {
  explicit OpenPdf(const fs::path& pdf) {
    qpdf.setSuppressWarnings(true);
    qpdf.processFile(host::path_text(pdf).c_str());
  }
  std::vector<QPDFPageObjectHelper> pages() { return QPDFPageDocumentHelper(qpdf).getAllPages(); }

  QPDF qpdf;
};

// The joined PDF as it is written: its bytes go to the file as they come;
// what the end of the file needs of them stays: where each object begins
// (the cross-reference table, a number for each object) and a digest of
// them all (the file's identifier, so that the same parts give the same
// file, byte for byte).
class PdfWriter {
public:
  PdfWriter(const fs::path& pdf, const std::string& version)
      : file_(std::fopen(host::path_text(pdf).c_str(), "wb")), digest_(QPDFCryptoProvider::getImpl()) {
    if (!file_) fail();
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
    digest_->MD5_init();
    offsets_.push_back(0);
    // The comment of bytes above 127 tells programs that the file is binary.
    write("%PDF-" + version + "\n%\xbf\xf7\xa2\xfe\n");
  }
  ~PdfWriter() {
    if (file_) std::fclose(file_);
  }
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  // The number of an object to be written later.
  long long reserve() {
    offsets_.push_back(0);
    return static_cast<long long>(offsets_.size()) - 1;
  }
  // Begins the object of that number; its value follows, then end_object().
  void begin_object(long long number) {
    offsets_[static_cast<std::size_t>(number)] = written_;
    write(std::to_string(number) + " 0 obj\n");
  }
  void end_object() { write("\nendobj\n"); }
  // A whole object, its value in text.
  void object(long long number, std::string_view text) {
    begin_object(number);
    write(text);
    end_object();
  }
  // A stream object: its dictionary's entries (without its length) and its
  // data as it stands in the file.
  void stream(long long number, std::string_view entries, std::string_view data) {
    begin_object(number);
    write("<<");
    write(entries);
    write("/Length " + std::to_string(data.size()) + ">>\nstream\n");
    write(data);
    write("\nendstream");
    end_object();
  }
  void write(std::string_view bytes) {
    if (bytes.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail();
    if (digesting_) digest_->MD5_update(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    written_ += bytes.size();
  }

  // The cross-reference table and the trailer, then the file closed.
  void finish(long long catalog, long long info) {
    const std::uint64_t table = written_;
    write("xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n");
    std::string lines;
    char line[48];
    for (std::size_t number = 1; number < offsets_.size(); ++number) {
      if (offsets_[number] == 0)
        throw Failure(kFailed, "the joined PDF lacks its object " + std::to_string(number));
      std::snprintf(line, sizeof line, "%010llu 00000 n \n", static_cast<unsigned long long>(offsets_[number]));
      lines += line;
      if (lines.size() >= (1 << 16)) {
        write(lines);
        lines.clear();
      }
    }
    write(lines);
    QPDFCryptoImpl::MD5_Digest digest;
    digest_->MD5_finalize();
    digest_->MD5_digest(digest);
    digesting_ = false;
    std::string id;
    for (unsigned char byte : digest) {
      std::snprintf(line, sizeof line, "%02x", byte);
      id += line;
    }
    write("trailer\n<</Size " + std::to_string(offsets_.size()) + "/Root " + reference(catalog) + "/Info " +
          reference(info) + "/ID[<" + id + "><" + id + ">]>>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n");
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fflush(file) != 0) {
      const std::string reason = files::os::last_failure();
      std::fclose(file);
      throw Failure(kFailed, "the joined PDF cannot be written: " + reason);
    }
    if (std::fclose(file) != 0) fail();
  }

  static std::string reference(long long number) { return std::to_string(number) + " 0 R"; }

private:
  [[noreturn]] static void fail() {
    throw Failure(kFailed, "the joined PDF cannot be written: " + files::os::last_failure());
  }

  std::FILE* file_;
  std::shared_ptr<QPDFCryptoImpl> digest_;
  std::vector<std::uint64_t> offsets_;  // by object number; 0: not yet written
  std::uint64_t written_ = 0;
  bool digesting_ = true;  // until the trailer, which holds the digest
};

// A name as a PDF writes it: the bytes that could end it or be read as
// another token written as #hh.
std::string name_text(const std::string& name) {
  for (std::size_t i = 1; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x21 || c > 0x7e || std::strchr("#()<>[]{}/%", c)) return Object::newName(name).unparse();
  }
  return name;
}

// An open PDF whose objects go into the joined one: each object of it is
// given the joined PDF's next number when it is first met, and waits until
// it is written. Its catalog and page tree stay out: the joined PDF has
// its own.
class Source {
public:
  Source(const fs::path& pdf, PdfWriter& out) : in_(pdf), out_(out) {
    in_.qpdf.pushInheritedAttributesToPage();
    Object catalog = in_.qpdf.getRoot();
    left_out_.insert(catalog.getObjGen());
    for (std::vector<Object> nodes{catalog.getKey("/Pages")}; !nodes.empty();) {
      Object node = nodes.back();
      nodes.pop_back();
      if (!node.isDictionary() || !node.isIndirect() || !left_out_.insert(node.getObjGen()).second) continue;
      if (node.getKey("/Type").isNameAndEquals("/Pages"))
        for (Object kid : node.getKey("/Kids").getArrayAsVector())
          if (kid.isPagesObject()) nodes.push_back(kid);
    }
  }

  QPDF& qpdf() { return in_.qpdf; }
  std::vector<QPDFPageObjectHelper> pages() { return in_.pages(); }

  // Gives the object the number it has in the joined PDF, where something
  // else than this source writes it (a page).
  void give_number(Object object, long long number) { numbers_.emplace(object.getObjGen(), number); }

  // The value as the joined PDF writes it, appended to text: what it
  // refers to by its number there.
  void value(Object object, std::string& text) {
    if (object.isIndirect()) {
      text += reference(object);
    } else {
      value_of(object, text);
    }
  }

  // The entries of a dictionary but those of the keys skipped.
  void entries(Object dictionary, std::initializer_list<const char*> skipped, std::string& text) {
    for (auto& [key, item] : dictionary.getDictAsMap()) {
      if (std::find_if(skipped.begin(), skipped.end(), [&](const char* k) { return key == k; }) != skipped.end())
        continue;
      if (item.isNull()) continue;
      text += name_text(key);
      text += ' ';
      value(item, text);
    }
  }

  // Writes every object that waits, and what they refer to in turn.
  void write_waiting() {
    for (std::size_t i = 0; i < waiting_.size(); ++i) {
      auto [object, number] = waiting_[i];
      std::string text;
      if (object.isStream()) {
        entries(object.getDict(), {"/Length"}, text);
        const std::shared_ptr<Buffer> data = object.getRawStreamData();
        out_.stream(number, text,
                    std::string_view(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()));
      } else {
        value_of(object, text);
        out_.object(number, text);
      }
    }
    waiting_.clear();
  }

private:
  std::string reference(Object object) {
    const QPDFObjGen id = object.getObjGen();
    if (left_out_.count(id)) return "null";
    const auto [found, added] = numbers_.emplace(id, 0);
    if (added) {
      found->second = out_.reserve();
      waiting_.emplace_back(object, found->second);
    }
    return PdfWriter::reference(found->second);
  }
  // The value of the object itself: of an indirect one, not a reference.
  void value_of(Object object, std::string& text) {
    if (object.isDictionary()) {
      text += "<<";
      entries(object, {}, text);
      text += ">>";
    } else if (object.isArray()) {
      text += '[';
      for (Object item : object.getArrayAsVector()) {
        value(item, text);
        text += ' ';
      }
      text += ']';
    } else if (object.isName()) {
      text += name_text(object.getName());
    } else {
      text += object.unparse();
    }
  }

  OpenPdf in_;
  PdfWriter& out_;
  std::set<QPDFObjGen> left_out_;
  std::map<QPDFObjGen, long long> numbers_;
  std::vector<std::pair<Object, long long>> waiting_;
};

// The furniture of the pages, file after file, each open only while its
// pages are stamped.
class Furniture {
public:
  Furniture(const std::vector<FurniturePdf>& files, PdfWriter& out) : files_(files), out_(out) {}

  // Stamps the furniture of the page (from 1 in the whole) over it: its
  // form as a new object, and the page's words that draw it. name: the
  // form's name in the page's resources. Throws Failure when the page has
  // no furniture.
  struct Stamp {
    long long form = 0;
    std::string drawing;
  };
  Stamp stamp(long long page, QPDFPageObjectHelper onto, const std::string& name) {
    while (at_ < files_.size() && files_[at_].last < page) {
      // The handles into a file go before the file.
      pages_.clear();
      probe_ = Object();
      source_.reset();
      ++at_;
    }
    if (at_ == files_.size() || files_[at_].first > page) missing(page);
    if (!source_) {
      source_.emplace(files_[at_].pdf, out_);
      pages_ = source_->pages();
      probe_ = source_->qpdf().newStream();
    }
    const std::size_t index = static_cast<std::size_t>(page - files_[at_].first);
    if (index >= pages_.size()) missing(page);
    QPDFPageObjectHelper furniture = pages_[index];

    Stamp stamp;
    stamp.form = out_.reserve();
    std::string contents;
    for (Object stream : furniture.getPageContents()) {
      const std::shared_ptr<Buffer> data = stream.getStreamData();
      contents.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
      contents += '\n';
    }
    Pl_Buffer packed("furniture");
    Pl_Flate flate("furniture", &packed, Pl_Flate::a_deflate);
    flate.write(reinterpret_cast<const unsigned char*>(contents.data()), contents.size());
    flate.finish();
    const std::shared_ptr<Buffer> data = packed.getBufferSharedPointer();
    std::string entries = "/Type/XObject/Subtype/Form/Filter/FlateDecode/BBox";
    Object box = furniture.getMediaBox();
    source_->value(box, entries);
    Object resources = furniture.getAttribute("/Resources", false);
    if (resources.isDictionary()) {
      entries += "/Resources";
      source_->value(resources, entries);
    }
    out_.stream(stamp.form, entries,
                std::string_view(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()));
    source_->write_waiting();

    probe_.getDict().replaceKey("/BBox", Object::parse(box.unparseResolved()));
    stamp.drawing = onto.placeFormXObject(probe_, name, onto.getTrimBox().getArrayAsRectangle());
    return stamp;
  }

private:
  [[noreturn]] static void missing(long long page) {
    throw Failure(kFailed, "the page number of page " + std::to_string(page) + " was not printed");
  }

  const std::vector<FurniturePdf>& files_;
  PdfWriter& out_;
  std::size_t at_ = 0;
  std::optional<Source> source_;
  std::vector<QPDFPageObjectHelper> pages_;
  Object probe_;  // a form of the furniture page's size, for the drawing
};

// The bookmarks: one for each heading that has a destination, each under
// the nearest heading of a higher level before it. The bookmarks of the
// first level are open, the others closed, so that the items show and
// their sections wait for a click.
struct Bookmark {
  const std::string* title;
  std::size_t destination;
  int level = 1;
  long long parent = -1;  // index, or -1 for the outline itself
  long long previous = -1, next = -1;  // indexes of its siblings, or -1
  std::vector<long long> children;
};

// A destination in the joined PDF: its name, its page's object and the
// view on it.
struct JoinedDestination {
  std::string name;
  long long page;
  const std::string* view;
};

// Writes the outline of the marks under top (the bookmarks of the first
// level) and gives its object's number.
long long write_outline(PdfWriter& out, const std::vector<Bookmark>& marks, const std::vector<long long>& top,
                        const std::vector<JoinedDestination>& destinations) {
  const long long root = out.reserve();
  std::vector<long long> numbers;
  numbers.reserve(marks.size());
  for (std::size_t i = 0; i < marks.size(); ++i) numbers.push_back(out.reserve());
  auto number = [&](long long index) { return PdfWriter::reference(numbers[static_cast<std::size_t>(index)]); };
  auto ends = [&](const std::vector<long long>& kids) {
    return kids.empty() ? std::string() : "/First " + number(kids.front()) + "/Last " + number(kids.back());
  };
  long long shown = static_cast<long long>(top.size());
  for (long long index : top) shown += static_cast<long long>(marks[static_cast<std::size_t>(index)].children.size());
  out.object(root, "<</Type/Outlines/Count " + std::to_string(shown) + ends(top) + ">>");
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const Bookmark& mark = marks[i];
    const JoinedDestination& to = destinations[mark.destination];
    std::string text = "<</Title " + Object::newUnicodeString(*mark.title).unparse() + "/Dest[" +
                       PdfWriter::reference(to.page) + ' ' + *to.view + "]/Parent " +
                       (mark.parent < 0 ? PdfWriter::reference(root) : number(mark.parent));
    if (mark.previous >= 0) text += "/Prev " + number(mark.previous);
    if (mark.next >= 0) text += "/Next " + number(mark.next);
    text += ends(mark.children);
    if (!mark.children.empty())
      text += "/Count " + std::to_string((mark.parent < 0 ? 1 : -1) * static_cast<long long>(mark.children.size()));
    out.object(numbers[i], text + ">>");
  }
  return root;
}

// The joined PDF: a page tree of its own over the pages of every part in
// order, each under its furniture, and the destinations of every part on
// them: the first of a name counts, as the first element of an id does in
// one page. Of a part added, what stays is the numbers of its pages and
// its destinations.
class JoinedPdf {
public:
  JoinedPdf(const fs::path& pdf, const std::string& version, const std::vector<FurniturePdf>& furniture)
      : out_(pdf, version), tree_(out_.reserve()), opening_(out_.reserve()), stamps_(furniture, out_) {
    // Each page's own contents go between this and the furniture's
    // drawing, so that what they leave changed does not move the stamp.
    out_.stream(opening_, "", "q\n");
  }

  void add(const PartPdf& part) {
    Source in(part.pdf, out_);
    std::vector<QPDFPageObjectHelper> own = in.pages();
    const std::size_t first = pages_.size();
    for (QPDFPageObjectHelper& page : own) {
      pages_.push_back(out_.reserve());
      in.give_number(page.getObjectHandle(), pages_.back());
    }
    for (std::size_t i = 0; i < own.size(); ++i) add_page(in, own[i], first + i);
    for (const PartPdf::Destination& destination : part.destinations) {
      const std::size_t at = first + static_cast<std::size_t>(destination.page);
      if (destination.page < 0 || at >= pages_.size() || by_id_.count(destination.id)) continue;
      destinations_.push_back({name_text("/" + destination.id), pages_[at], &destination.view});
      by_id_.emplace(destination.id, destinations_.size() - 1);
    }
  }

  // The page tree, the destinations, the outline from the parts' headings,
  // the information and the catalog, then the file's end.
  void finish(const std::vector<PartPdf>& parts, const PdfInformation& information) {
    out_.begin_object(tree_);
    out_.write("<</Type/Pages/Count " + std::to_string(pages_.size()) + "/Kids[");
    for (long long page : pages_) out_.write(PdfWriter::reference(page) + ' ');
    out_.write("]>>");
    out_.end_object();
    const long long dests = out_.reserve();
    out_.begin_object(dests);
    out_.write("<<");
    for (const JoinedDestination& destination : destinations_)
      out_.write(destination.name + '[' + PdfWriter::reference(destination.page) + ' ' + *destination.view + ']');
    out_.write(">>");
    out_.end_object();

    std::string catalog =
        "<</Type/Catalog/Pages " + PdfWriter::reference(tree_) + "/Dests " + PdfWriter::reference(dests);
    // The first part's own wishes to the reader (the title shown, for one).
    if (!parts.empty())
      for (const auto& [key, value] : parts.front().wishes) catalog += name_text(key) + ' ' + value;
    std::vector<long long> top;
    const std::vector<Bookmark> marks = bookmarks(parts, top);
    if (!marks.empty())
      catalog += "/Outlines " + PdfWriter::reference(write_outline(out_, marks, top, destinations_)) +
                 "/PageMode/UseOutlines";
    std::string info = "<<";
    for (const auto& [key, value] : information_entries(information))
      info += name_text(key) + ' ' + Object::newUnicodeString(value).unparse();
    const long long infoNumber = out_.reserve();
    out_.object(infoNumber, info + ">>");
    const long long catalogNumber = out_.reserve();
    out_.object(catalogNumber, catalog + ">>");
    out_.finish(catalogNumber, infoNumber);
  }

private:
  // The page, the index'th of the whole from 0, under its furniture: its
  // contents between the opening and the drawing of the furniture, which
  // joins its resources under a name of its own.
  void add_page(Source& in, QPDFPageObjectHelper page, std::size_t index) {
    Object dictionary = page.getObjectHandle();
    Object resources = dictionary.getKey("/Resources");
    Object forms = resources.isDictionary() ? resources.getKey("/XObject") : Object::newNull();
    std::string name = "/RepgenFurniture";
    while (forms.isDictionary() && forms.hasKey(name)) name += "0";
    const Furniture::Stamp stamp = stamps_.stamp(static_cast<long long>(index) + 1, page, name);
    const std::string closing = "\nQ\n" + stamp.drawing;
    if (closing != closing_) {
      closing_ = closing;
      closing_number_ = out_.reserve();
      out_.stream(closing_number_, "", closing_);
    }

    std::string text = "<<";
    in.entries(dictionary, {"/Parent", "/Contents", "/Resources"}, text);
    text += "/Parent " + PdfWriter::reference(tree_) + "/Contents[" + PdfWriter::reference(opening_) + ' ';
    for (Object stream : page.getPageContents()) {
      in.value(stream, text);
      text += ' ';
    }
    text += PdfWriter::reference(closing_number_) + "]/Resources<<";
    if (resources.isDictionary()) in.entries(resources, {"/XObject"}, text);
    text += "/XObject<<";
    if (forms.isDictionary()) in.entries(forms, {}, text);
    text += name_text(name) + ' ' + PdfWriter::reference(stamp.form) + ">>>>>>";
    out_.object(pages_[index], text);
    in.write_waiting();
  }

  // The bookmarks of the headings that have a destination; top: those of
  // the first level.
  std::vector<Bookmark> bookmarks(const std::vector<PartPdf>& parts, std::vector<long long>& top) const {
    std::vector<Bookmark> marks;
    for (const PartPdf& part : parts)
      for (const PartHeading& heading : part.headings) {
        const auto found = by_id_.find(heading.id);
        if (found == by_id_.end()) continue;
        long long parent = marks.empty() ? -1 : static_cast<long long>(marks.size()) - 1;
        while (parent >= 0 && marks[static_cast<std::size_t>(parent)].level >= heading.level)
          parent = marks[static_cast<std::size_t>(parent)].parent;
        marks.push_back({&heading.title, found->second, heading.level, parent, -1, -1, {}});
        const long long index = static_cast<long long>(marks.size()) - 1;
        std::vector<long long>& siblings = parent < 0 ? top : marks[static_cast<std::size_t>(parent)].children;
        if (!siblings.empty()) {
          marks[static_cast<std::size_t>(siblings.back())].next = index;
          marks.back().previous = siblings.back();
        }
        siblings.push_back(index);
      }
    return marks;
  }

  PdfWriter out_;
  const long long tree_;
  const long long opening_;
  Furniture stamps_;
  std::vector<long long> pages_;  // the numbers of the pages' objects, in order
  std::vector<JoinedDestination> destinations_;
  std::unordered_map<std::string_view, std::size_t> by_id_;  // index in destinations_
  std::string closing_;  // the last drawing of the furniture, and its stream
  long long closing_number_ = 0;
};

}  // namespace

PartPdf read_part_pdf(const fs::path& pdf) {
  try {
    OpenPdf in(pdf);
    PartPdf part;
    part.pdf = pdf;
    part.version = in.qpdf.getPDFVersion();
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
    std::string version = "1.3";
    for (const PartPdf& part : parts)
      if (part.version > version) version = part.version;
    JoinedPdf joined(pdf, version, furniture);
    for (const PartPdf& part : parts) joined.add(part);
    joined.finish(parts, information);
  } catch (const Failure&) {
    throw;
  } catch (const std::exception& e) {
    throw Failure(kFailed, "qpdf could not join the parts of the PDF: " + std::string(e.what()));
  }
}

#endif

}  // namespace repgen::print
