#include "plant_generator.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "builtin_template.h"
#include "json_writer.h"
#include "plant_random.h"

namespace repgen::bench {

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// What a plant is made of.

struct EquipmentKind {
  // padded would cut a longer type in the item name while the sizer_templates entry kept it whole,
  // and the two would no longer agree.
  const char* type;   // at most 10 characters
  // Two kinds may share a letter, as HEAT EXCH and REBOILER share E; the number after it keeps the
  // tags apart.
  const char* tag;    // first letter of the equipment tag
  const char* model;  // the block's "ITEM MODEL"
  const char* sizer;  // the interactive sizer template's code
  const char* names[4];
};

// The row number is the kind stored in items and blocks. Row 0 has to stay the tower, because
// write_block gives stage profiles to blocks of kind 0.
const EquipmentKind kKinds[] = {
    {"TOWER", "C", "COLUMN", "TWR1", {"Debutanizer", "Stripper", "Absorber", "Splitter"}},
    {"PUMP", "P", "PUMP", "PMP2", {"Feed pump", "Reflux pump", "Bottoms pump", "Transfer pump"}},
    {"HEAT EXCH", "E", "HEATX", "HXS1", {"Feed preheater", "Product cooler", "Interchanger", "Trim cooler"}},
    {"VESSEL", "V", "FLASH", "VSL1", {"Flash drum", "Knockout drum", "Surge vessel", "Separator"}},
    {"COMPRESSOR", "K", "COMPR", "CMP3", {"Recycle compressor", "Booster", "Export compressor", "Fuel gas compressor"}},
    {"REBOILER", "E", "HEATER", "RBL1", {"Reboiler", "Kettle reboiler", "Side reboiler", "Thermosiphon reboiler"}},
    {"AIR COOLER", "A", "HEATER", "ACL1", {"Overhead condenser", "Product air cooler", "Lean oil cooler", "Gas cooler"}},
    {"REACTOR", "R", "REACTOR", "RCT1", {"Hydrotreater", "Converter", "Guard bed", "Isomerization reactor"}},
    {"TANK", "T", "STORAGE", "TNK1", {"Feed tank", "Product tank", "Slop tank", "Day tank"}},
};
constexpr int kKindCount = static_cast<int>(std::size(kKinds));

// A parameter with a unit and a range of values.
struct Parameter {
  const char* name;
  const char* unit;  // "" for none
  // The range of the value before it is rounded, so tube passes, with 1, 8 and no decimals, come
  // out as a whole number from 1 to 8.
  double lo, hi;
  int decimals;
};

// No name appears twice here or equals a fixed attribute name of write_block, so the keys of one
// block stay distinct. New entries must keep to that.
const Parameter kBlockParameters[] = {
    {"Temperature", "F", 60, 650, 1},
    {"Pressure", "PSIA", 14.7, 900, 1},
    {"Pressure drop", "PSI", 0.5, 25, 2},
    {"Heat duty", "MMBTU/HR", 0.1, 80, 3},
    {"Vapor fraction", "", 0, 1, 4},
    {"Design margin", "%", 5, 25, 0},
    {"Operating hours", "HR/YR", 7800, 8760, 0},
    {"Efficiency", "%", 55, 92, 1},
    {"Brake power", "HP", 5, 4500, 1},
    {"Head", "FT", 20, 2400, 1},
    {"Flow rate", "GPM", 10, 6500, 1},
    {"Number of stages", "", 4, 60, 0},
    {"Reflux ratio", "", 0.3, 6, 3},
    {"Boilup ratio", "", 0.4, 5, 3},
    {"Feed stage", "", 2, 40, 0},
    {"Condenser duty", "MMBTU/HR", -60, -0.5, 3},
    {"Reboiler duty", "MMBTU/HR", 0.5, 60, 3},
    {"Distillate rate", "LBMOL/HR", 50, 9000, 2},
    {"Bottoms rate", "LBMOL/HR", 50, 9000, 2},
    {"Area", "SQFT", 50, 25000, 1},
    {"Overall coefficient", "BTU/HR-SQFT-F", 15, 180, 2},
    {"LMTD", "F", 8, 140, 2},
    {"Residence time", "MIN", 2, 30, 1},
    {"Liquid holdup", "CUFT", 5, 2500, 1},
    {"Volume", "CUFT", 20, 60000, 1},
    {"Length", "FT", 4, 220, 2},
    {"Diameter", "FT", 1, 28, 2},
    {"Split fraction", "", 0, 1, 4},
    {"Inlet temperature", "F", 40, 650, 1},
    {"Outlet temperature", "F", 40, 650, 1},
    {"Inlet pressure", "PSIA", 14.7, 900, 1},
    {"Outlet pressure", "PSIA", 14.7, 1800, 1},
    {"Molar flow", "LBMOL/HR", 10, 25000, 2},
    {"Mass flow", "LB/HR", 500, 900000, 0},
    {"Specific gravity", "", 0.4, 1.2, 4},
    {"Viscosity", "CP", 0.01, 30, 4},
    {"Thermal conductivity", "BTU/HR-FT-F", 0.01, 0.4, 4},
    {"Fouling factor", "HR-SQFT-F/BTU", 0.0005, 0.005, 5},
    {"Tube passes", "", 1, 8, 0},
    {"Shell passes", "", 1, 2, 0},
    {"Speed", "RPM", 900, 12000, 0},
    {"Polytropic efficiency", "%", 70, 86, 1},
    {"Isentropic efficiency", "%", 65, 84, 1},
    {"Net work", "HP", 10, 30000, 1},
    {"Suction pressure", "PSIA", 14.7, 600, 1},
    {"Discharge pressure", "PSIA", 20, 1800, 1},
    {"NPSH available", "FT", 6, 60, 1},
    {"Conversion", "%", 40, 99.5, 2},
    {"Selectivity", "", 0.5, 1, 4},
    {"Heat of reaction", "BTU/LB", -900, -50, 1},
    {"Catalyst volume", "CUFT", 10, 3000, 1},
    {"Space velocity", "1/HR", 0.5, 12, 2},
    {"Working capacity", "BBL", 500, 250000, 0},
    {"Tray spacing", "IN", 18, 30, 0},
    {"Weir height", "IN", 1.5, 4, 2},
    {"Approach to flood", "%", 55, 85, 1},
    {"Downcomer area", "SQFT", 1, 40, 2},
    {"Liquid load", "GPM", 10, 4000, 1},
    {"Vapor load", "ACFM", 100, 90000, 0},
    {"Bubble point", "F", -40, 500, 1},
    {"Dew point", "F", -40, 650, 1},
    {"Compressibility", "", 0.6, 1.05, 4},
};

// write_stream draws from this pool without an owner suffix, so streams share these names even in
// the wide shape.
const Parameter kStreamParameters[] = {
    {"Temperature", "F", 40, 650, 1},
    {"Pressure", "PSIA", 14.7, 1500, 1},
    {"Vapor fraction", "", 0, 1, 4},
    {"Liquid fraction", "", 0, 1, 4},
    {"Mass flow", "LB/HR", 100, 900000, 0},
    {"Mole flow", "LBMOL/HR", 5, 25000, 2},
    {"Volume flow", "CUFT/HR", 10, 500000, 1},
    {"Standard liquid volume", "BBL/DAY", 10, 200000, 0},
    {"Enthalpy", "BTU/LB", -3000, 600, 2},
    {"Entropy", "BTU/LB-R", -3, 1, 4},
    {"Density", "LB/CUFT", 0.05, 62, 3},
    {"Molecular weight", "", 2, 320, 3},
    {"Viscosity", "CP", 0.005, 40, 4},
    {"Surface tension", "DYNE/CM", 2, 72, 2},
    {"Thermal conductivity", "BTU/HR-FT-F", 0.01, 0.4, 4},
    {"Heat capacity", "BTU/LB-F", 0.3, 1.1, 4},
    {"Compressibility", "", 0.6, 1.05, 4},
    {"Water mole frac", "", 0, 0.3, 5},
    {"Nitrogen mole frac", "", 0, 0.05, 5},
    {"Carbon dioxide mole frac", "", 0, 0.08, 5},
    {"Hydrogen sulfide mole frac", "", 0, 0.02, 5},
    {"Methane mole frac", "", 0, 0.9, 5},
    {"Ethane mole frac", "", 0, 0.3, 5},
    {"Propane mole frac", "", 0, 0.3, 5},
    {"Isobutane mole frac", "", 0, 0.2, 5},
    {"N-butane mole frac", "", 0, 0.2, 5},
    {"Isopentane mole frac", "", 0, 0.2, 5},
    {"N-pentane mole frac", "", 0, 0.2, 5},
    {"N-hexane mole frac", "", 0, 0.2, 5},
    {"N-heptane mole frac", "", 0, 0.2, 5},
    {"N-octane mole frac", "", 0, 0.2, 5},
    {"Benzene mole frac", "", 0, 0.1, 5},
    {"Toluene mole frac", "", 0, 0.1, 5},
    {"Hydrogen mole frac", "", 0, 0.5, 5},
    {"Ethylene mole frac", "", 0, 0.3, 5},
    {"Propylene mole frac", "", 0, 0.3, 5},
    {"Reid vapor pressure", "PSI", 1, 20, 2},
    {"API gravity", "", 10, 90, 2},
    {"Heating value", "BTU/SCF", 200, 2500, 1},
    {"Actual volume flow", "ACFM", 10, 90000, 1},
    {"Standard vapor volume", "MMSCFD", 0.1, 400, 3},
    {"Pour point", "F", -60, 80, 1},
    {"Flash point", "F", -40, 300, 1},
    {"Sulfur content", "WT%", 0, 3, 4},
    {"Watson K", "", 10, 13, 3},
    {"Critical temperature", "F", -100, 900, 1},
    {"Critical pressure", "PSIA", 200, 1200, 1},
    {"Acentric factor", "", 0, 0.6, 4},
};

// Sizing attributes; the sizer template of each equipment type names a share
// of them, the rest is kept by the store but not shown.
const Parameter kSizingParameters[] = {
    {"Design pressure", "PSIG", 15, 1500, 0},
    {"Design temperature", "F", 150, 750, 0},
    {"Operating pressure", "PSIG", 0, 1400, 1},
    {"Operating temperature", "F", 40, 700, 1},
    {"Diameter", "FT", 1, 28, 2},
    {"Height", "FT", 5, 220, 2},
    {"Length", "FT", 4, 120, 2},
    {"Shell thickness", "IN", 0.25, 4, 4},
    {"Head thickness", "IN", 0.25, 4, 4},
    {"Corrosion allowance", "IN", 0.0625, 0.25, 4},
    {"Weight", "LBS", 500, 900000, 0},
    {"Number of trays", "", 8, 80, 0},
    {"Skirt height", "FT", 4, 20, 1},
    {"Insulation thickness", "IN", 0, 6, 1},
    {"Motor power", "HP", 1, 6000, 1},
    {"Impeller diameter", "IN", 4, 30, 2},
    {"Tube length", "FT", 8, 40, 0},
    {"Tube outside diameter", "IN", 0.625, 1.5, 4},
    {"Number of tubes", "", 20, 4000, 0},
    {"Shell diameter", "IN", 8, 96, 1},
    {"Heat transfer area", "SQFT", 50, 25000, 1},
    {"Liquid volume", "GAL", 100, 900000, 0},
    {"Nozzle count", "", 2, 24, 0},
    {"Capacity", "GPM", 5, 9000, 1},
    {"Rated speed", "RPM", 900, 12000, 0},
    {"Fan power", "HP", 5, 200, 1},
    {"Bay count", "", 1, 12, 0},
    {"Catalyst weight", "LBS", 1000, 400000, 0},
    {"Roof load", "PSF", 10, 60, 0},
    {"Hydrotest pressure", "PSIG", 20, 2200, 0},
};

const char* const kMaterials[] = {"CS", "SS304", "SS316", "CS/SS316 CLAD", "MONEL", "CS KILLED"};
const char* const kSizingTexts[] = {"Material of construction", "Head type",
                                    "Driver type", "Seal type", "Tray type", "Casing material",
                                    "Tube material", "Foundation", "Paint system"};
const char* const kOrientations[] = {"VERTICAL", "HORIZONTAL"};
const char* const kWarnings[] = {
    "Outlet temperature crosses inlet temperature",
    "Pressure drop exceeds the allowed value",
    "Flooding above 85% on some trays",
    "Two liquid phases found in the feed",
    "Design margin below company practice",
};
const char* const kNotes[] = {"Checked against vendor data", "Design case only",
                              "Revamp case", "Duty from heat balance"};
// The first text holds a line break, so that a message of two lines can occur; the JSON writer
// escapes it.
const char* const kErrors[] = {"Flash failed to converge\nat the outlet conditions",
                               "Stage 4 dried up", "Negative flow on recycle"};
const char* const kDesignParameters[] = {
    "Design code", "Design pressure", "Design temperature", "Shell material", "Tube material",
    "Corrosion allowance", "Joint efficiency", "Radiography", "Post weld heat treatment",
    "Insulation", "Painting", "Wind load", "Seismic zone", "Nozzle rating", "Flange facing",
    "Hydrotest", "Inspection class", "Operating case", "Liquid level", "Mist eliminator",
    "Internals", "Trim", "Seal flush plan", "Motor enclosure", "Area classification",
};
const char* const kDesignUnits[] = {"PSIG", "F", "IN", "", "%", "", "FT", "LB", "HP", ""};
const char* const kCostAccounts[] = {
    "Equipment", "Setting", "Piping", "Civil", "Steel", "Instruments", "Electrical",
    "Insulation", "Paint", "Freight", "Spares", "Vendor assistance",
};

// The excluded sizing attributes that every sizing object carries.
const char* const kSizingHousekeeping[] = {"Display Name", "Direct Costs", "Title", "cards",
                                           "Sizer mode", "Updated Utility file"};

// Rounds to the given decimals: 14.6973 with one decimal becomes 14.7. The result is also written
// as a bare JSON number, which needs a point as its decimal sign, so the C locale in force must
// supply one.
std::string format_number(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Gives exactly width characters: at width 10, PUMP gets six spaces and a longer text is cut. That
// keeps the item code at 14 characters: three for the category, a space and ten for the type.
std::string padded(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// ---------------------------------------------------------------------------
// The skeleton: who has which block, which streams join which blocks, and the
// names of everything. Drawn first, so that every store can name objects of
// the others.

struct Item {
  // Also the key of the item in the proj and size stores, so it has to be unique; the tag inside
  // it sees to that.
  std::string name;         // code (14 characters) + tag + name proper
  std::string tag;          // "C-1001"
  std::string displayName;  // empty: the item has none
  std::string category;
  int kind = 0;
  int block = -1;           // index into blocks; -1: no block
  bool hasCosts = true;
  bool hasSizing = true;
  int refNumber = 0;        // 0: no reference number
};

struct Block {
  std::string name;
  int kind = 0;
  // A spare that shares the block is not recorded here; only its own block index leads to the
  // block.
  int item = 0;  // the item that made it
  std::vector<int> inlets, outlets;
  int next = -1;  // the block downstream, when the train goes on
};

struct Plant {
  std::vector<Item> items;
  std::vector<Block> blocks;
  std::vector<std::string> streams;
  // Runs parallel to streams, index by index, as blockDisplay does to blocks, so an entry is
  // needed even for an object without a display name.
  std::vector<std::string> streamDisplay;  // "" when none
  std::vector<std::string> blockDisplay;
};

// Walks the items once and builds the process train as it goes. previousBlock is the last block
// made: the next block may take its main feed from it, and a spare may share it. An item without a
// block leaves it unchanged, so the train runs on past that item.
Plant draw_skeleton(int count, PlantRandom& rnd) {
  Plant plant;
  plant.items.reserve(count);
  int previousBlock = -1;
  // Adds the name and the display text together, which keeps the two vectors equally long, and
  // returns the index. The number comes from the count so far: the first stream is S-10001, the
  // next S-10002.
  auto new_stream = [&plant](std::string display) {
    char name[32];
    std::snprintf(name, sizeof name, "S-%05d", 10001 + static_cast<int>(plant.streams.size()));
    plant.streams.emplace_back(name);
    plant.streamDisplay.push_back(std::move(display));
    return static_cast<int>(plant.streams.size()) - 1;
  };
  for (int i = 0; i < count; ++i) {
    Item item;
    // A spare is of the kind of the item before it and shares its block.
    const bool spare = previousBlock >= 0 && rnd.chance(0.05);
    // A spare needs an earlier block, and with it an earlier item, so back() is not called on an
    // empty vector.
    if (spare) {
      item.kind = plant.items.back().kind;
      item.category = plant.items.back().category;
    } else {
      item.kind = rnd.between(0, kKindCount - 1);
      item.category = rnd.chance(0.9) ? "EQP" : "PKG";
    }
    const EquipmentKind& kind = kKinds[item.kind];
    // The position makes the number unique in the plant: item 0 gets 1001. The costs file name,
    // the design records and the wide sizing names all rest on this tag.
    item.tag = std::string(kind.tag) + "-" + std::to_string(1001 + i);
    const std::string code = item.category + " " + padded(kind.type, 10);
    const std::string proper = item.tag + " " + rnd.pick(kind.names);
    item.name = code + proper;
    if (rnd.chance(0.9)) item.displayName = code + proper + " (" + item.category + " " + kind.type + ")";
    item.hasCosts = rnd.chance(0.95);
    item.hasSizing = rnd.chance(0.9);
    // Item 0 gets 100000 and item 2 gets 100006. Zero makes write_item leave the attribute out and
    // write_design_data skip the item.
    item.refNumber = rnd.chance(0.97) ? 100000 + 3 * i : 0;

    // A few items have no block at all; every other item but a spare gets
    // its own.
    if (spare) {
      item.block = previousBlock;
      // write_item looks for this mark to give a spare the quantity 1, so the two texts must
      // match.
      item.name += " (spare)";
      if (!item.displayName.empty()) item.displayName += " spare";
    } else if (rnd.chance(0.04)) {
      item.block = -1;
    } else {
      Block block;
      // The number is that of the item, so B-1003 comes from the item tagged 1003, and the numbers
      // have gaps where an item is a spare or has no block.
      block.name = "B-" + std::to_string(1001 + i);
      block.kind = item.kind;
      block.item = i;
      const int streams = rnd.between(2, 6);
      // Half of the streams, rounded down, come in and the rest go out: 5 gives 2 inlets and 3
      // outlets. With at least 2 streams each side gets one, which the outlets.front() of a later
      // block relies on.
      const int inlets = std::max(1, streams / 2);
      // The main stream comes from the block upstream, when the train goes on.
      const bool joined = previousBlock >= 0 && rnd.chance(0.9);
      for (int s = 0; s < inlets; ++s) {
        if (s == 0 && joined) {
          // The stream is shared, not copied: its index stands in the outlets of the upstream
          // block and in the inlets of this one. The other outlets upstream feed no block.
          block.inlets.push_back(plant.blocks[previousBlock].outlets.front());
          // This block is pushed only at the end of the branch, so the current size is the index
          // it will get.
          plant.blocks[previousBlock].next = static_cast<int>(plant.blocks.size());
        } else {
          block.inlets.push_back(new_stream(rnd.chance(0.8) ? "Feed " + std::to_string(s + 1) + " to " + item.tag : ""));
        }
      }
      for (int s = inlets; s < streams; ++s)
        block.outlets.push_back(new_stream(rnd.chance(0.8) ? item.tag + " product " + std::to_string(s - inlets + 1) : ""));
      // Has to be read before the push below, while the size still equals the new block's index.
      // previousBlock then moves on, so a block has at most one successor.
      item.block = static_cast<int>(plant.blocks.size());
      previousBlock = item.block;
      plant.blockDisplay.push_back(rnd.chance(0.8) ? item.tag + " " + rnd.pick(kind.names) : "");
      plant.blocks.push_back(std::move(block));
    }
    plant.items.push_back(std::move(item));
  }
  return plant;
}

// ---------------------------------------------------------------------------
// Attributes. Names of one object must differ in more than letter case; the
// pools are drawn without repetition and the fixed names stand apart.

// A draw of n distinct entries of a pool, in a random order.
std::vector<int> draw_distinct(int poolSize, int n, PlantRandom& rnd) {
  std::vector<int> order(poolSize);
  for (int i = 0; i < poolSize; ++i) order[i] = i;
  // Without this cap the loop would run past the end of the pool; a request above the pool size
  // returns the whole pool, shuffled.
  n = std::min(n, poolSize);
  // A partial shuffle: step i swaps an entry from place i or later into place i, and no later step
  // touches it, so no entry comes twice. With a pool of 5 and n of 2, places 0 and 1 are settled
  // and resize drops the other three.
  for (int i = 0; i < n; ++i) std::swap(order[i], order[rnd.between(i, poolSize - 1)]);
  order.resize(n);
  return order;
}

// A parameter's value: with its unit on a second line, or a bare number,
// sometimes written as a JSON number.
// In the wide shape the parameter names of an item's own objects (its block,
// its sizing data) end in that object's name (owner), so that no two share one.
std::string parameter_name(const Parameter& p, std::string_view owner) {
  // Length with the owner C-1001 becomes "Length C-1001". write_sizing and the wide lists in
  // write_project must pass the same owner, or the lists would name attributes that no object has.
  return owner.empty() ? std::string(p.name) : std::string(p.name) + " " + std::string(owner);
}

// A pressure becomes an array such as 512.3 and PSIA; a reflux ratio becomes 1.250, as a number or
// as a string. The draw between those two is made only for parameters without a unit, so giving
// one a unit shifts the draws that follow.
void write_parameter(JsonWriter& json, const Parameter& p, PlantRandom& rnd,
                     std::string_view owner) {
  const std::string value = format_number(rnd.uniform(p.lo, p.hi), p.decimals);
  json.key(parameter_name(p, owner));
  if (*p.unit)
    json.lines({value, p.unit});
  else if (rnd.chance(0.3))
    json.number(value);
  else
    json.string(value);
}

// Turns indices into names, because the project file links blocks to streams by name.
void write_streams(JsonWriter& json, const Plant& plant, const std::vector<int>& streams) {
  std::vector<std::string> names;
  for (int s : streams) names.push_back(plant.streams[s]);
  json.lines(names);
}

// A column uses this name twice, as an attribute of the block and as the key of a separate object,
// for example "B-1001 STAGE PRESSURE". Both come from here so that they match.
std::string profile_name(const Block& block, std::string_view profile) {
  return block.name + " " + std::string(profile);
}

const char* const kProfiles[] = {"STAGE TEMPERATURE", "STAGE PRESSURE", "STAGE LIQUID FLOW RATES"};

// Writes the block as one object and, for a column, three profile objects after it, which are its
// siblings in the process store. The parameters drawn from the pool fill the block up to a drawn
// total of attributes.
void write_block(JsonWriter& json, const Plant& plant, const Block& block, PlantRandom& rnd,
                 bool wide) {
  const EquipmentKind& kind = kKinds[block.kind];
  const Item& item = plant.items[block.item];
  json.key(block.name);
  json.begin_object();
  json.key("attributes");
  json.begin_object();
  json.key("ITEM MODEL");
  json.string(kind.model);
  json.key("Feed Streams");
  write_streams(json, plant, block.inlets);
  json.key("Product Streams");
  write_streams(json, plant, block.outlets);
  json.key("Description");
  json.string(std::string(kind.names[0]) + " block of " + item.tag);
  json.key("COMPONENT FLOW RATES");
  json.lines({"METHANE 120.5", "ETHANE 80.2", "PROPANE 44.0"});
  // Stands for the five attributes written above. Each optional one below has to add to it, or the
  // block would end up with more attributes than total.
  int fixed = 5;
  if (block.next >= 0) {
    json.key("Downstream unit");
    // The downstream block is written later, but its name is known already, because the skeleton
    // is complete before writing starts.
    json.string(plant.blocks[block.next].name);
    ++fixed;
  }
  // The profile attributes are empty: they only name the objects that hold the stage values,
  // written after the block is closed.
  if (block.kind == 0) {  // columns carry their stage profiles and units
    for (const char* profile : kProfiles) {
      json.key(profile_name(block, profile));
      json.string("");
    }
    json.key("Stage temperature units");
    json.string("F");
    json.key("Stage pressure units");
    json.string("PSIA");
    json.key("Stage flow rate units");
    json.string("LBMOL/HR");
    fixed += 6;
  }
  if (rnd.chance(0.15)) {
    json.key("WARNING 1");
    json.string(rnd.pick(kWarnings));
    ++fixed;
  }
  if (rnd.chance(0.1)) {
    json.key("NOTE 1");
    json.string(rnd.pick(kNotes));
    ++fixed;
  }
  if (rnd.chance(0.03)) {
    json.key("ERROR 1");
    json.string(rnd.pick(kErrors));
    ++fixed;
  }
  if (rnd.chance(0.3)) {  // left out of the table by the value rules
    json.key("CpMix");
    json.number(format_number(rnd.uniform(0.3, 3), 3));
    json.key("_ID");
    json.number(std::to_string(block.item + 1));
    json.key("Stage count");
    json.lines({"10", "20"});
    fixed += 3;
  }
  // At most 18 attributes are fixed (5, 1, 6, 1, 1, 1 and 3), so a total of 30 still leaves 12 to
  // draw. A negative remainder would reach resize in draw_distinct as a huge size. The largest
  // draw, 60 less 5, stays below the 62 entries of the pool.
  const int total = rnd.between(30, 60);
  // The owner passed here is a temporary string that lives until the call returns, so
  // write_parameter may read the view but must not keep it.
  for (int p : draw_distinct(static_cast<int>(std::size(kBlockParameters)), total - fixed, rnd))
    write_parameter(json, kBlockParameters[p], rnd, wide ? block.name : "");
  json.end_object();
  json.end_object();

  if (block.kind == 0) {
    // Drawn once, so that the three profiles of a column have the same number of stages.
    const int stages = rnd.between(10, 40);
    for (const char* profile : kProfiles) {
      json.key(profile_name(block, profile));
      json.begin_object();
      json.key("attributes");
      json.begin_object();
      json.key("ITEM MODEL");
      json.string(profile);
      // The value climbs by up to 6 a stage and does not fall: from 100, steps of 2.5 and 4 give
      // 102.50 and 106.50. A stage written as dashes leaves it unchanged, and the next number goes
      // on from there.
      double base = rnd.uniform(80, 300);
      for (int s = 1; s <= stages; ++s) {
        json.key("Stage " + std::to_string(s));
        if (rnd.chance(0.05))
          json.string("---");
        else
          json.string(format_number(base += rnd.uniform(0, 6), 2));
      }
      json.end_object();
      json.end_object();
    }
  }
}

void write_stream(JsonWriter& json, const std::string& name, PlantRandom& rnd) {
  json.key(name);
  json.begin_object();
  json.key("attributes");
  json.begin_object();
  json.key("ITEM MODEL");
  json.string("STREAM");
  // ITEM MODEL counts towards the total, hence the minus one below. The pool has 48 entries, so a
  // total of 50 asks for 49, gets 48 and makes an object of 49 attributes.
  const int total = rnd.between(30, 50);
  for (int p : draw_distinct(static_cast<int>(std::size(kStreamParameters)), total - 1, rnd))
    write_parameter(json, kStreamParameters[p], rnd, "");
  json.end_object();
  json.end_object();
}

// 24 lines (material, manpower, man-hours of eight categories) and the total.
std::string summary_costs(PlantRandom& rnd) {
  std::string text;
  double total = 0;
  for (int c = 0; c < 8; ++c) {
    const double material = rnd.uniform(0, 400000);
    const double manpower = rnd.uniform(0, 150000);
    // Derived from the manpower cost at 38 to 65 per hour, so that the two lines fit together:
    // 100000 at 50 gives 2000.0.
    const double manhours = manpower / rnd.uniform(38, 65);
    // Man-hours are not money and stay out. The sum takes the unrounded amounts, so it can differ
    // by a few units from the sum of the printed lines.
    total += material + manpower;
    text += format_number(material, 0) + "\n" + format_number(manpower, 0) + "\n" +
            format_number(manhours, 1) + "\n";
  }
  return text + format_number(total, 0);
}

// write_item stores this name in the project and make_plant creates the file under it, so both
// must ask here.
std::string costs_file_name(const Item& item) { return item.tag + ".htm"; }

void write_item(JsonWriter& json, const Plant& plant, const Item& item, PlantRandom& rnd) {
  json.key(item.name);
  json.begin_object();
  json.key("attributes");
  json.begin_object();
  if (!item.displayName.empty()) {
    json.key("Display Name");
    json.string(item.displayName);
  }
  // Type holds the name of the block, not the type of equipment. A spare names the block it
  // shares, and an item without a block has no such attribute.
  if (item.block >= 0) {
    json.key("Type");
    json.string(plant.blocks[item.block].name);
  }
  if (item.hasCosts) {
    json.key("ITEM COSTS REPORT FILE");
    json.string(costs_file_name(item));
  }
  // Written for items without a costs file too, so this text does not depend on hasCosts.
  json.key("SUMMARY COSTS");
  json.string(summary_costs(rnd));
  if (item.refNumber) {
    json.key("__ov__REFERENCE_NUMBER");
    json.string(std::to_string(item.refNumber));
  }
  json.key("Quantity");
  json.number(item.name.find("(spare)") != std::string::npos ? "1" : std::to_string(rnd.between(1, 2)));
  json.key("Area");
  json.string("Unit " + std::to_string(100 + 100 * (rnd.between(0, 5))));
  json.key("Description");
  json.string(std::string(kKinds[item.kind].names[0]) + ", " + item.tag);
  json.end_object();
  json.end_object();
}

// Per equipment type: which sizing attributes its sizer template names.
std::vector<std::vector<int>> draw_sizer_templates(PlantRandom& rnd) {
  std::vector<std::vector<int>> named(kKindCount);
  const int pool = static_cast<int>(std::size(kSizingParameters));
  for (auto& list : named) {
    // With a pool of 30, each kind names between 15 and 22 attributes.
    list = draw_distinct(pool, rnd.between(pool / 2, pool * 3 / 4), rnd);
    // draw_distinct returns a random order; sorting puts the names back in the order of the pool.
    std::sort(list.begin(), list.end());
  }
  return named;
}

// Stores the sizing data under the same key as the item in the proj store. The parameters are
// drawn independently of the sizer list of the kind, so the list may name attributes that this
// object lacks, and the object may hold some that the list leaves out.
void write_sizing(JsonWriter& json, const Item& item, PlantRandom& rnd, bool wide) {
  json.key(item.name);
  json.begin_object();
  json.key("attributes");
  json.begin_object();
  json.key("Display Name");
  json.string(item.displayName.empty() ? item.name : item.displayName);
  json.key("Direct Costs");
  json.number(format_number(rnd.uniform(5000, 900000), 0));
  json.key("Title");
  json.string(item.tag);
  json.key("cards");
  json.lines({"C1 01", "C2 04", "C3 17"});
  json.key("Sizer mode");
  json.string("INTERACTIVE");
  json.key("Updated Utility file");
  json.string("NO");
  // These texts share no name with kSizingParameters or with the other keys written here, so the
  // object gets no key twice.
  json.key(rnd.pick(kSizingTexts));
  json.string(rnd.pick(kMaterials));
  json.key("Orientation");
  json.string(rnd.pick(kOrientations));
  if (rnd.chance(0.4)) {
    json.key("SIZING NOTES");
    json.string("Sized for the design case\nwith 10% margin");
  }
  if (rnd.chance(0.3)) {
    json.key("SIZING CALCULATIONS");
    json.string("Shell thickness by internal pressure");
  }
  if (rnd.chance(0.1)) {
    json.key("WARNING 1");
    json.string("Length to diameter ratio above 6");
  }
  // The upper end is the size of the whole pool, so an item can carry every sizing parameter.
  const int count = rnd.between(14, 30);
  for (int p : draw_distinct(static_cast<int>(std::size(kSizingParameters)), count, rnd))
    write_parameter(json, kSizingParameters[p], rnd, wide ? item.tag : "");
  json.end_object();
  json.end_object();
}

// Writes the whole project in one pass, with one generator serving the sizer lists, the items, the
// blocks with their streams and the sizing data in turn. The lists are drawn first although they
// are written near the end; moving that draw would change the values of all the stores drawn after
// it.
void write_project(const Plant& plant, const std::string& path, bool wide, PlantRandom& rnd,
                   PlantSummary& summary) {
  const std::vector<std::vector<int>> sizerLists = draw_sizer_templates(rnd);
  JsonWriter json(path);
  json.begin_object();
  json.key("stores");
  json.begin_object();

  json.key("proj");
  json.begin_object();
  for (const Item& item : plant.items) write_item(json, plant, item, rnd);
  json.end_object();

  json.key("process");
  json.begin_object();
  // Streams are written beside the block that first uses them.
  std::vector<bool> written(plant.streams.size(), false);
  for (const Block& block : plant.blocks) {
    write_block(json, plant, block, rnd, wide);
    // A shared stream is an outlet of the upstream block, which comes earlier, so it is already
    // written when it turns up as an inlet. Each stream belongs to the block it was made for, so
    // this loop reaches them all.
    for (const std::vector<int>* side : {&block.inlets, &block.outlets})
      for (int s : *side)
        if (!written[s]) {
          written[s] = true;
          write_stream(json, plant.streams[s], rnd);
        }
  }
  // Sits in the process store among the blocks and streams, but holds a list where they hold
  // attributes.
  json.key("stream_list");
  json.begin_object();
  json.key("list");
  json.lines(plant.streams);
  json.end_object();
  json.end_object();

  json.key("size");
  json.begin_object();
  for (const Item& item : plant.items)
    if (item.hasSizing) write_sizing(json, item, rnd, wide);
  json.end_object();

  // The key holds a single backslash, doubled here for C++ and again by the JSON writer in the
  // file.
  json.key("cache\\VROxt");
  json.begin_object();
  for (int k = 0; k < kKindCount; ++k) {
    // Ends in the code that sizer_templates gives for the kind below: a pump leads to PMP2, and
    // that to "Sizing - PMP2".
    json.key(std::string("Sizing - ") + kKinds[k].sizer);
    json.begin_object();
    json.key("list");
    std::vector<std::string> names;
    // In the wide shape the list grows with the plant: 3 sized pumps and 15 named parameters give
    // 45 names before the two fixed ones.
    if (wide) {
      // The template names its parameters for every sized item of its kind.
      for (const Item& item : plant.items)
        if (item.kind == k && item.hasSizing)
          for (int p : sizerLists[k]) names.push_back(parameter_name(kSizingParameters[p], item.tag));
    } else {
      for (int p : sizerLists[k]) names.emplace_back(kSizingParameters[p].name);
    }
    // These two are not pool parameters, so they carry no owner in either shape, just as
    // write_sizing writes them.
    names.emplace_back("Material of construction");
    names.emplace_back("Orientation");
    json.lines(names);
    json.end_object();
  }
  json.end_object();

  json.key("STD");
  json.begin_object();
  json.key("Standard Basis Input File");
  json.begin_object();
  json.key("attributes");
  json.begin_object();
  json.key("Currency Symbol");
  json.string("$");
  json.end_object();
  json.end_object();
  json.end_object();

  json.end_object();  // stores

  json.key("display_names");
  json.begin_object();
  // Objects without a display name are left out instead of getting an empty one. Blocks and
  // streams share this object; their prefixes B- and S- keep the keys apart.
  for (std::size_t b = 0; b < plant.blocks.size(); ++b)
    if (!plant.blockDisplay[b].empty()) {
      json.key(plant.blocks[b].name);
      json.string(plant.blockDisplay[b]);
    }
  for (std::size_t s = 0; s < plant.streams.size(); ++s)
    if (!plant.streamDisplay[s].empty()) {
      json.key(plant.streams[s]);
      json.string(plant.streamDisplay[s]);
    }
  json.end_object();

  json.key("sizer_templates");
  json.begin_array();
  for (const EquipmentKind& kind : kKinds) {
    json.begin_object();
    json.key("category");
    // Only this category gets entries, so an item of category PKG finds no sizer template in the
    // list.
    json.string("EQP");
    json.key("type");
    json.string(kind.type);
    json.key("code");
    json.string(kind.sizer);
    json.end_object();
  }
  json.end_array();
  json.end_object();
  // finish writes the buffered rest and throws when that or the close fails. Without it the file
  // would lack its end and there would be no size to report.
  summary.projectBytes = json.finish();
}

// ---------------------------------------------------------------------------
// Side files.

class TextFile {
public:
  explicit TextFile(const fs::path& path) : path_(path.string()) {
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) throw std::runtime_error("cannot create " + path_);
  }
  ~TextFile() {
    // Reached with an open file only when close was not called, for example after write has
    // thrown.
    if (file_) std::fclose(file_);
  }
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  // Must not be called after close, which leaves file_ null.
  void write(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
      throw std::runtime_error("cannot write " + path_);
    bytes_ += text.size();
  }
  std::size_t close() {
    const int closed = std::fclose(file_);
    // Cleared before the check, so that the destructor does not close the file again when this
    // function throws.
    file_ = nullptr;
    if (closed != 0) throw std::runtime_error("cannot write " + path_);
    return bytes_;
  }

private:
  std::string path_;
  std::FILE* file_ = nullptr;
  std::size_t bytes_ = 0;
};

// One line of the design data file: fields separated by "|", field 1 the
// record code, 4 the parameter, 5 the value, 7 the units, 14 the reference.
std::string design_line(int code, const Item& item, std::string_view parameter,
                        std::string_view value, std::string_view units) {
  // Item 1, a pump, might give 20|D|P-1002|Design temperature|350.0|0|F|1|0|0|0|EQP|PMP2|100003.
  // Nothing is escaped, so no field may hold a bar or a line break.
  std::string line = std::to_string(code) + "|D|" + item.tag + "|" + std::string(parameter) + "|" +
                     std::string(value) + "|0|" + std::string(units) + "|1|0|0|0|" +
                     item.category + "|" + kKinds[item.kind].sizer + "|" +
                     std::to_string(item.refNumber) + "\n";
  return line;
}

std::size_t write_design_data(const Plant& plant, const fs::path& path, PlantRandom& rnd) {
  TextFile file(path);
  std::string chunk;
  for (const Item& item : plant.items) {
    if (!item.refNumber) continue;
    // Includes the title line: 5 records use the codes 10, 20, 30, 40 and 50. The last digit of a
    // code is the variant, so 21 and 22 are other versions of record 20.
    const int records = rnd.between(5, 20);
    const bool revised = rnd.chance(0.3);  // the item has variant-1 lines
    chunk += design_line(10, item, "GENERAL DATA", "", "TITLE");
    for (int j = 1; j < records; ++j) {
      // Walks the list from a start that depends on the kind, and wraps around: j of 19 and kind 8
      // give 27 % 25, which is entry 2. As j stays below 20 and the list has 25 entries, no
      // parameter comes twice among an item's records.
      const char* parameter = kDesignParameters[(j + item.kind) % std::size(kDesignParameters)];
      const char* units = rnd.pick(kDesignUnits);
      const std::string value = format_number(rnd.uniform(1, 900), 1);
      chunk += design_line(10 * (j + 1), item, parameter, value, units);
      if (revised && rnd.chance(0.7))
        chunk += design_line(10 * (j + 1) + 1, item, parameter,
                             format_number(rnd.uniform(1, 900), 1), units);
      if (rnd.chance(0.05))  // a variant no report shows
        chunk += design_line(10 * (j + 1) + 2, item, parameter, "0", units);
    }
    // Tested once per item, so the lines of an item are never split between writes and the chunk
    // stays little above one megabyte, however large the plant.
    if (chunk.size() > (1 << 20)) {
      file.write(chunk);
      chunk.clear();
    }
  }
  // The rest may be empty, as with a plant of no items. Writing zero bytes passes the length
  // check, so the result is an empty file, not an error.
  file.write(chunk);
  return file.close();
}

std::string money(PlantRandom& rnd, double lo, double hi) {
  return format_number(rnd.uniform(lo, hi), 0);
}

std::size_t write_costs_file(const Item& item, const fs::path& path, PlantRandom& rnd) {
  std::string text;
  text += "<HTML><HEAD><TITLE>Costs of " + item.tag + "</TITLE></HEAD><BODY>\n";
  text += "<H1>Cost report " + item.tag + "</H1>\n";
  text += "<!-- _PREL_START_ -->\n<TABLE BORDER=1 CLASS=prel>\n";
  // At most 10 rows, so i stays within the 12 accounts without a remainder. The detail table below
  // has up to 60 rows and therefore wraps around the list.
  const int prel = rnd.between(5, 10);
  for (int i = 0; i < prel; ++i)
    text += "<TR><TD>" + std::string(kCostAccounts[i]) + " cost</TD><TD ALIGN=RIGHT>" +
            money(rnd, 1000, 400000) + "</TD></TR>\n";
  text += "</TABLE>\n<!-- _PREL_END_ -->\n";
  text += "<!-- _LINKS_START_ -->\n";
  // The targets are the two anchors written below: detail lies inside the _TAV_ section, basis
  // after its end.
  text += "<A HREF=\"#detail\">Cost detail of " + item.tag + "</A><BR>\n";
  text += "<A HREF=\"#basis\">Estimate basis</A><BR>\n";
  text += "<!-- _LINKS_END_ -->\n";
  text += "<!-- _TAV_START_ -->\n<A NAME=\"detail\"></A>\n<TABLE BORDER=1 CLASS=detail>\n";
  text += "<TR><TH>Account</TH><TH>Description</TH><TH>Quantity</TH><TH>Material</TH>"
          "<TH>Manpower</TH><TH>Manhours</TH></TR>\n";
  const int lines = rnd.between(20, 60);
  for (int i = 0; i < lines; ++i)
    text += "<TR><TD>" + std::to_string(100 + 10 * i) + "</TD><TD>" +
            kCostAccounts[i % std::size(kCostAccounts)] + " for " + item.tag + "</TD><TD>" +
            std::to_string(rnd.between(1, 400)) + "</TD><TD ALIGN=RIGHT>" + money(rnd, 0, 90000) +
            "</TD><TD ALIGN=RIGHT>" + money(rnd, 0, 40000) + "</TD><TD ALIGN=RIGHT>" +
            money(rnd, 0, 900) + "</TD></TR>\n";
  text += "</TABLE>\n<!-- _TAV_END_ -->\n<A NAME=\"basis\"></A><P>Estimate basis: first quarter "
          "prices.</P>\n</BODY></HTML>\n";
  TextFile file(path);
  file.write(text);
  return file.close();
}

void write_template(const PlantOptions& options, const fs::path& path) {
  std::string text = options.templateText.empty() ? kBuiltinTemplate : options.templateText;
  if (!options.templateSource.empty()) {
    std::ifstream in(options.templateSource, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + options.templateSource);
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  TextFile file(path);
  file.write(text);
  file.close();
}

void write_item_names(const Plant& plant, const fs::path& path) {
  std::string text;
  // One name per line, in plant order, with the padding spaces inside the name kept, so that a
  // line can be used as the item's key in the stores.
  for (const Item& item : plant.items) text += item.name + "\n";
  TextFile file(path);
  file.write(text);
  file.close();
}

}  // namespace

PlantSummary make_plant(const PlantOptions& options) {
  // A negative count would become a huge size in the reserve of draw_skeleton. Zero is allowed and
  // gives stores without items.
  if (options.items < 0) throw std::runtime_error("the number of items cannot be negative");
  const fs::path dir(options.outDir);
  std::error_code error;
  fs::remove_all(dir / "costs", error);  // no costs file of an earlier plant stays
  fs::create_directories(dir / "costs", error);
  if (error) throw std::runtime_error("cannot create " + (dir / "costs").string() + ": " + error.message());

  PlantRandom rnd(options.seed);
  // Comes before the three seeds are drawn from the same generator, so a change in the number of
  // skeleton draws changes the contents of the other files as well.
  Plant plant = draw_skeleton(options.items, rnd);
  PlantSummary summary;
  summary.items = static_cast<int>(plant.items.size());
  summary.blocks = static_cast<int>(plant.blocks.size());
  summary.streams = static_cast<int>(plant.streams.size());

  // Each file draws from its own generator, so that changing one file's
  // shapes leaves the others as they were.
  PlantRandom projectRnd(rnd.next());
  PlantRandom designRnd(rnd.next());
  // The seeds depend on the order of these three lines; a generator for a further file belongs
  // after them, so that these keep their values.
  PlantRandom costsRnd(rnd.next());
  write_project(plant, (dir / "project.json").string(), options.shape == PlantShape::kWide,
                projectRnd, summary);
  summary.designBytes = write_design_data(plant, dir / "BPROJID", designRnd);
  // The costs files share one generator in item order, so a change in the draws for one file
  // alters the files of the items after it. An item without costs gets neither a file nor the
  // attribute that names it.
  for (const Item& item : plant.items)
    if (item.hasCosts) summary.costsBytes += write_costs_file(item, dir / "costs" / costs_file_name(item), costsRnd);
  write_template(options, dir / "template.html");
  write_item_names(plant, dir / "items.txt");
  return summary;
}

}  // namespace repgen::bench
