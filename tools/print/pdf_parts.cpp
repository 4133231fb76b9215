#include "print/pdf_parts.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unordered_map>

#include "base/native_path.h"
#include "files/failure.h"

namespace repgen::print {

using files::Failure;
using files::kFailed;

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

Json json_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  Json json = Json::parse(in, nullptr, false);
  if (!json.is_object()) throw Failure(kFailed, "qpdf did not describe a part of the PDF");
  return json;
}

// qpdf's description of pdf: its pages and, of its objects, every one or
// those named.
Json describe(const fs::path& qpdf, const fs::path& pdf, const fs::path& folder,
              const std::vector<std::string>& objects) {
  const fs::path output = folder / (host::path_text(pdf.stem()) + ".json");
  std::vector<std::string> args{"--json=2", "--json-key=pages", "--json-key=qpdf"};
  for (const std::string& object : objects) args.push_back("--json-object=" + object);
  args.push_back(host::path_text(pdf));
  run_qpdf(qpdf, args, output, "read a part of the PDF");
  Json json = json_file(output);
  std::error_code error;
  fs::remove(output, error);
  return json;
}

// The object an entry names ("5 0 R"), or the entry itself.
const Json& resolved(const Json& objects, const Json& entry) {
  if (entry.is_string()) {
    const auto found = objects.find("obj:" + entry.get<std::string>());
    if (found != objects.end() && found->contains("value")) return (*found)["value"];
  }
  return entry;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A PDF name's own bytes: without its "/", each "#xx" the byte it stands
// for.
std::string name_bytes(const std::string& name) {
  std::string bytes;
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (name[i] == '#' && i + 2 < name.size() && hex_digit(name[i + 1]) >= 0 &&
        hex_digit(name[i + 2]) >= 0) {
      bytes += static_cast<char>(hex_digit(name[i + 1]) * 16 + hex_digit(name[i + 2]));
      i += 2;
    } else {
      bytes += name[i];
    }
  }
  return bytes;
}

std::string reference(long long number) { return std::to_string(number) + " 0 R"; }

// The outline: a bookmark for each heading that has a destination, each
// under the nearest heading of a higher level before it. The bookmarks of
// the first level are open, the others closed, so that the items show and
// their sections wait for a click.
struct Bookmark {
  std::string title;
  Json destination;
  int level = 1;
  long long parent = -1;  // index, or -1 for the outline itself
  std::vector<long long> children;
};

Json outline_objects(const std::vector<Bookmark>& marks, const std::vector<long long>& top,
                     long long first) {
  Json objects = Json::object();
  auto number = [first](long long index) { return first + 1 + index; };
  auto link = [&](Json& value, const std::vector<long long>& kids) {
    if (kids.empty()) return;
    value["/First"] = reference(number(kids.front()));
    value["/Last"] = reference(number(kids.back()));
  };
  auto siblings = [&](const std::vector<long long>& kids) {
    for (std::size_t k = 0; k < kids.size(); ++k) {
      Json& value = objects["obj:" + reference(number(kids[k]))]["value"];
      if (k > 0) value["/Prev"] = reference(number(kids[k - 1]));
      if (k + 1 < kids.size()) value["/Next"] = reference(number(kids[k + 1]));
    }
  };
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const Bookmark& mark = marks[i];
    Json& value = objects["obj:" + reference(number(static_cast<long long>(i)))]["value"];
    value["/Title"] = "u:" + mark.title;
    value["/Dest"] = mark.destination;
    value["/Parent"] = reference(mark.parent < 0 ? first : number(mark.parent));
    link(value, mark.children);
    if (!mark.children.empty())
      value["/Count"] = (mark.parent < 0 ? 1 : -1) * static_cast<long long>(mark.children.size());
  }
  for (const Bookmark& mark : marks) siblings(mark.children);
  siblings(top);
  long long shown = static_cast<long long>(top.size());
  for (long long index : top) shown += static_cast<long long>(marks[index].children.size());
  Json root = {{"/Type", "/Outlines"}, {"/Count", shown}};
  link(root, top);
  objects["obj:" + reference(first)]["value"] = root;
  return objects;
}

void write_arguments(const fs::path& file, const std::vector<std::string>& args) {
  std::ofstream out(file, std::ios::binary);
  for (const std::string& arg : args) out << arg << '\n';
  if (!out.flush()) throw Failure(kFailed, "the parts of the PDF cannot be joined");
}

}  // namespace

PartPdf read_part_pdf(const fs::path& qpdf, const fs::path& pdf, const fs::path& folder) {
  const Json described = describe(qpdf, pdf, folder, {});
  PartPdf part;
  part.pdf = pdf;
  const Json& pages = described.at("pages");
  part.pages = static_cast<long long>(pages.size());
  std::unordered_map<std::string, long long> pageIndex;
  for (std::size_t i = 0; i < pages.size(); ++i)
    pageIndex[pages[i].value("object", std::string())] = static_cast<long long>(i);
  const Json& objects = described.at("qpdf").at(1);
  const Json& trailer = resolved(objects, objects.at("trailer").at("value"));
  part.catalog = resolved(objects, trailer.at("/Root"));
  if (!part.catalog.is_object()) throw Failure(kFailed, "a part of the PDF has no catalog");
  if (!part.catalog.contains("/Dests")) return part;
  const Json& dests = resolved(objects, part.catalog["/Dests"]);
  if (!dests.is_object()) return part;
  for (const auto& [name, entry] : dests.items()) {
    const Json* array = &resolved(objects, entry);
    if (array->is_object() && array->contains("/D")) array = &resolved(objects, (*array)["/D"]);
    if (!array->is_array() || array->empty() || !(*array)[0].is_string()) continue;
    const auto page = pageIndex.find((*array)[0].get<std::string>());
    if (page == pageIndex.end()) continue;
    Json view = *array;
    view.erase(view.begin());
    part.destinations.push_back({name, name_bytes(name), page->second, std::move(view)});
  }
  return part;
}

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

void join_parts(const fs::path& qpdf, const std::vector<PartPdf>& parts,
                const std::vector<FurniturePdf>& furniture, const fs::path& pdf,
                const PdfInformation& information, const fs::path& folder) {
  // The furniture in one (qpdf takes one file to overlay), then the pages
  // in order, each under its furniture page.
  std::vector<std::string> args{"--empty", "--pages"};
  for (const FurniturePdf& file : furniture) args.push_back(host::path_text(file.pdf));
  args.emplace_back("--");
  const fs::path numbers = folder / "furniture.pdf";
  args.push_back(host::path_text(numbers));
  const fs::path argumentFile = folder / "join-arguments.txt";
  write_arguments(argumentFile, args);
  run_qpdf(qpdf, {"@" + host::path_text(argumentFile)}, folder / "join.log", "join the parts of the PDF");
  args = {"--empty", "--pages"};
  for (const PartPdf& part : parts) args.push_back(host::path_text(part.pdf));
  args.emplace_back("--");
  if (!furniture.empty()) args.insert(args.end(), {"--overlay", host::path_text(numbers), "--"});
  const fs::path joined = folder / "joined.pdf";
  args.push_back(host::path_text(joined));
  write_arguments(argumentFile, args);
  run_qpdf(qpdf, {"@" + host::path_text(argumentFile)}, folder / "join.log", "join the parts of the PDF");

  // The joined PDF's pages and catalog, and the destinations of every part
  // on them: the first of a name counts, as the first element of an id does
  // in one page.
  const PdfTrailer trailer = read_pdf_trailer(qpdf, joined, folder);
  const Json described = describe(qpdf, joined, folder, {"trailer", trailer.root});
  const Json& pages = described.at("pages");
  const Json& objects = described.at("qpdf").at(1);
  Json catalog = resolved(objects, Json(trailer.root));
  if (!catalog.is_object() || !catalog.contains("/Pages"))
    throw Failure(kFailed, "qpdf joined the parts of the PDF without a catalog");
  Json dests = Json::object();
  std::unordered_map<std::string, Json> byId;
  long long offset = 0;
  for (const PartPdf& part : parts) {
    for (const PartPdf::Destination& destination : part.destinations) {
      const long long at = offset + destination.page;
      if (at >= static_cast<long long>(pages.size()) || dests.contains(destination.name)) continue;
      Json array = Json::array({pages[static_cast<std::size_t>(at)].at("object")});
      array.insert(array.end(), destination.view.begin(), destination.view.end());
      dests[destination.name] = array;
      byId.emplace(destination.id, array);
    }
    offset += part.pages;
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

  PdfObjects more;
  long long next = trailer.size;
  const long long destsObject = next++;
  more.objects["obj:" + reference(destsObject)]["value"] = dests;
  // The first part's own wishes to the reader (the title shown, for one).
  for (const char* key : {"/ViewerPreferences", "/Lang", "/PageLayout"})
    if (!parts.empty() && parts.front().catalog.contains(key)) catalog[key] = parts.front().catalog[key];
  catalog["/Dests"] = reference(destsObject);
  if (!marks.empty()) {
    const long long outline = next;
    more.objects.update(outline_objects(marks, top, outline));
    next += 1 + static_cast<long long>(marks.size());
    catalog["/Outlines"] = reference(outline);
    catalog["/PageMode"] = "/UseOutlines";
  }
  more.objects["obj:" + trailer.root]["value"] = catalog;
  more.size = next;
  write_pdf_information(qpdf, joined, pdf, information, folder, more);
}

}  // namespace repgen::print
