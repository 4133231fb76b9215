// Synthetic plants for measuring the reports at plant scale.
//
// A plant has N equipment items with the shapes of a real estimate: item
// names that begin with their 14-character code (category, blank, type),
// a process block per item (a few items share their neighbour's block, a few
// have none) with 30 to 60 attributes, 2 to 6 streams per block of 30 to 50
// attributes each, the main stream of each block shared with the next one,
// column profiles, sizing data filtered by an interactive sizer template,
// 5 to 20 design records per item with variants, a costs report file per
// item with its three marked sections, and summary costs of 24 lines and a
// total. The same options give the same files, byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace repgen::bench {

// kDefault: a fixed vocabulary of attribute names per kind of object, as real
// plants have. kWide: the parameters of every block and sizing object carry
// names of their own, and each sizer template names those of every
// sized item of its kind, so that the names grow with the plant.
enum class PlantShape { kDefault, kWide };

struct PlantOptions {
  int items = 100;
  std::uint64_t seed = 1;
  PlantShape shape = PlantShape::kDefault;
  // The folder to write into; created when missing. Files of an earlier plant
  // in it are replaced.
  std::string outDir;
  // A template file to copy as DIR/template.html, or else the template's own
  // text; both empty for the built-in one.
  std::string templateSource;
  std::string templateText;
};

struct PlantSummary {
  int items = 0;
  int blocks = 0;
  int streams = 0;
  std::size_t projectBytes = 0;
  std::size_t designBytes = 0;
  std::size_t costsBytes = 0;
};

// Writes into outDir:
//   project.json   the stores "proj" (the items), "process" (blocks, streams,
//                  column profiles and "stream_list"), "size" (sizing data),
//                  "cache\VROxt" (the sizer templates' attribute lists) and
//                  "STD" (the currency symbol), with display names and
//                  sizer templates;
//   BPROJID        the design data file;
//   costs/*.htm    the costs report files;
//   template.html  the report template;
//   items.txt      the item names in report order, one a line.
// Throws std::runtime_error, naming the file, when one cannot be written.
PlantSummary make_plant(const PlantOptions& options);

}  // namespace repgen::bench
