#include "template/marker_plan.h"

#include "template/marker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace repgen {
namespace {

// The rule written out plainly: the prototype is cut into pieces, each
// marker in turn replaces its occurrences in the pieces that are still
// prototype text, and a value once put in is never searched again.
std::string fill_by_pieces(const std::string& prototype,
                           const std::vector<std::pair<std::string, std::string>>& markers) {
  struct Piece {
    std::string text;
    bool isValue;
  };
  std::vector<Piece> pieces{{prototype, false}};
  for (const auto& [marker, value] : markers) {
    if (marker.empty()) continue;
    std::vector<Piece> next;
    for (const Piece& piece : pieces) {
      if (piece.isValue) {
        next.push_back(piece);
        continue;
      }
      std::string rest = piece.text;
      for (std::size_t at; (at = rest.find(marker)) != std::string::npos;) {
        next.push_back({rest.substr(0, at), false});
        next.push_back({value, true});
        rest = rest.substr(at + marker.size());
      }
      next.push_back({rest, false});
    }
    pieces = std::move(next);
  }
  std::string out;
  for (const Piece& piece : pieces) out += piece.text;
  return out;
}

TEST(FillMarkers, RowsOfTheCostTables) {
  EXPECT_EQ(fill_every_occurrence("<B>_PARAM_</B>_VALUE_|_UNIT_",
                         {{"_PARAM_", "Duty"}, {"_VALUE_", "1.5"}, {"_UNIT_", "MW"}}),
            "<B>Duty</B>1.5|MW");
  // Every occurrence; a value holding a later marker stays as written.
  EXPECT_EQ(fill_every_occurrence("_A_ _B_ _A_", {{"_A_", "_B_"}, {"_B_", "b"}}), "_B_ b _B_");
  EXPECT_EQ(fill_every_occurrence("Material Manpower", {{"Material", "Material($)"},
                                               {"Manpower", "Manpower($)"}}),
            "Material($) Manpower($)");
  EXPECT_EQ(fill_every_occurrence("", {{"_A_", "x"}}), "");
}

TEST(FillMarkers, AgreesWithThePieceByPieceRule) {
  const std::vector<std::string> bits = {"_A_", "_B_", "A", "_", "x", "AB", "_A", "B_"};
  const std::vector<std::string> words = {"_A_", "A", "_", "AB", "_A_B", "", "B_", "xx"};
  std::vector<std::string> values = {"", "v", "_A_", "A", "_B_x"};
  // Values of every length the copy treats apart, each byte its own.
  for (std::size_t n : {3, 4, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 70}) {
    std::string value;
    for (std::size_t i = 0; i < n; ++i) value += static_cast<char>('a' + i % 26);
    values.push_back(value);
  }
  std::uint64_t state = 12345;
  auto next = [&state](std::size_t n) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::size_t>((state >> 33) % n);
  };
  for (int round = 0; round < 3000; ++round) {
    std::string prototype;
    for (std::size_t k = next(9); k > 0; --k) prototype += bits[next(bits.size())];
    std::vector<std::pair<std::string, std::string>> m;
    for (int i = 0; i < 3; ++i) m.push_back({words[next(words.size())], values[next(values.size())]});
    SCOPED_TRACE(prototype + " | " + m[0].first + " " + m[1].first + " " + m[2].first);
    EXPECT_EQ(fill_every_occurrence(prototype, {{m[0].first, m[0].second},
                                       {m[1].first, m[1].second},
                                       {m[2].first, m[2].second}}),
              fill_by_pieces(prototype, m));
  }
}

// A plan fills its prototype again and again, each time with the values of
// that filling; a marker given no value takes "".
TEST(MarkerPlan, FillsWithTheValuesOfEachFilling) {
  const MarkerPlan plan("<TD>_A_</TD><TD>_B_</TD>_A_", {"_A_", "_B_"});
  std::string out = "|";
  plan.append_filled(out, {"1", "2"});
  plan.append_filled(out, {"_B_", "x"});
  plan.append_filled(out, {"only a"});
  EXPECT_EQ(out, "|<TD>1</TD><TD>2</TD>1<TD>_B_</TD><TD>x</TD>_B_<TD>only a</TD><TD></TD>only a");
}

// A kept plan follows the prototype it is asked for, and keeps no part of
// the one before, not even when the new prototype starts like it.
TEST(KeptMarkerPlan, FollowsThePrototypeAskedFor) {
  KeptMarkerPlan kept({"_A_", "_B_"});
  std::string out;
  for (const char* prototype : {"<_A_|_B_>", "<_A_|_B_>", "<_A_|_B_>!_A_", "_B_", "<_A_|_B_>"}) {
    const std::string text = prototype;  // gone by the next call
    const MarkerPlan& plan = kept.for_prototype(text);
    plan.append_filled(out, {"1", "2"});
    out += ' ';
  }
  EXPECT_EQ(out, "<1|2> <1|2> <1|2>!1 2 <1|2> ");
}

}  // namespace
}  // namespace repgen
