/*
 * Checks how message attributes are sorted into kinds and written as sections after an object's
 * table. Some tests run whole tables from a project, others feed MessageSections directly:
 * add_message fills the body line of the kind's slot, write puts the start and end lines around
 * the collected text, and clear empties the sections for reuse.
 */
#include "tables/message_sections.h"

#include <gtest/gtest.h>

#include <random>

#include "table_fixture.h"

namespace repgen {
namespace {

using testing_support::load_project;

// Names that fit several kinds show the order: warning wins over error, error over note, and a
// sizing calculation over a note. "Sizing notes" lacks the "(s)" and is a plain note, and
// "Footnotes" shows that the word may stand inside another.
TEST(ClassifyMessage, TestsTheKindsInTheirOrder) {
  struct Case {
    const char* name;
    std::optional<MessageKind> kind;
  } cases[] = {
      {"Warning note", MessageKind::kWarning},
      {"Error warning", MessageKind::kWarning},
      {"Error note", MessageKind::kError},
      {"Sizing calculation(s) note", MessageKind::kSizingCalc},
      {"Sizing note(s)", MessageKind::kSizingNote},
      {"Sizing notes", MessageKind::kNote},
      {"Footnotes", MessageKind::kNote},
      {"Design pressure", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(classify_message(c.name), c.kind) << c.name;
}

TEST_F(TableTest, MessagesOfTwoObjectsInOneCall) {
  load_project(R"js({"stores": {"proc": {
    "B1": {"attributes": {
      "Error 1": "bad", "Notes": ["Check", "daily"], "Sizing Calculation(s)": ["a", "b"],
      "SIZING NOTE(S)": "sn  ", "WARNING 1": ["two", "lines"], "Warning 2": "x", "Size": 3}},
    "B2": {"attributes": {"Warning": "only"}}}}})js");
  // Sections come in a fixed order, not that of the attributes: "Error 1" is first in the project
  // but third here. Notes join their lines with a space, the other kinds with <BR>. The space
  // before a closing tag separates the value from its unit, which is empty here. B2 shows none of
  // B1's messages.
  EXPECT_EQ(
      tables({"B1", "B2"}),
      table_of("B1", "B1", {"Size|3|"}) +
          "<notes>\n\n<n>Notes=Check daily</n>\n\n\n</notes>\n\n"
          "<warnings>\n\n<w>Warning 1=two<BR>lines </w>\n<w>Warning 2=x </w>\n\n</warnings>\n\n"
          "<errors>\n\n<e>Error 1=bad </e>\n\n</errors>\n\n"
          "<calcs>\n\n<c>Sizing calculation(s)=a<BR>b </c>\n\n</calcs>\n\n"
          "<snotes>\n\n<s>Sizing note(s)=sn   </s>\n\n</snotes>\n\n" +
          table_of("B2", "B2", {}) + "<warnings>\n\n<w>Warning=only </w>\n\n</warnings>\n\n");
}

TEST_F(TableTest, FilteredMessagesAreNotCollected) {
  load_project(R"({"stores": {"proc": {"B1": {"attributes": {
    "Warning 1": "excluded", "_Warning": "x", "CpWarning": "x",
    "Note 1": ["a", "b", "c"], "Note 2": ["a", "2"], "Note 3": "kept"}}}}})");
  // Of the notes only "Note 3" is left: three values, or a second value of "2", keep a note out,
  // while the pair "Check", "daily" in the test above passes. The excluded name is given in
  // capitals and still matches "Warning 1". With no warning left, the warning section is not
  // written at all.
  EXPECT_EQ(tables({"B1"}, {}, 0, {"WARNING 1"}),
            table_of("B1", "B1", {}) + "<notes>\n\n<n>Note 3=kept </n>\n\n\n</notes>\n\n");
}

TEST_F(TableTest, EmptyMessageSlotsStillWriteTheirLines) {
  load_project(R"({"stores": {"proc": {"B1": {"attributes": {
    "Note": "n", "Warning 1": "a", "Warning 2": "b"}}}}})");
  for (auto slot : {CReportTemplate::kNoteStartLine, CReportTemplate::kNoteBodyLine,
                    CReportTemplate::kNoteEndLine, CReportTemplate::kWarnStartLine})
    tmpl.slot(slot).Clear();
  set(CReportTemplate::kWarnBodyLine, "<w/>\n");
  // The four line feeds are what remains of the note section with its slots empty. The warning
  // body has no markers, so it appears unchanged, once for each of the two warnings.
  EXPECT_EQ(tables({"B1"}),
            table_of("B1", "B1", {}) + "\n\n\n\n" + "\n<w/>\n<w/>\n\n</warnings>\n\n");
}

// The markers are searched in the whole section text: what an earlier
// message's value or body left over takes the next replacement, also across
// the seam of two bodies.
TEST(MessageSections, MarkersAreSearchedInTheWholeSectionText) {
  // In the first case the value of message 1 brings in a "_PROP_", which is the first one found
  // when message 2 is added: "Warning 2" lands inside "x_PROP_y", and the second body keeps its
  // own marker. In the second case the end of one body and the start of the next, "_PR" and "OP_",
  // form the marker. In the third the unit "_PR" meets the "OP_" that follows it in the body.
  struct Case {
    std::string body;
    std::string value1, unit1;
    std::string text;  // the section written
  } cases[] = {
      {"<w>_PROP_=_VALUE_</w>\n", "x_PROP_y", "",
       "<w>Warning 1=xWarning 2y </w>\n<w>_PROP_=z </w>\n"},
      {"OP_;_PR", "x", "", "OP_;Warning 2;_PR"},
      {"_VALUE_OP_\n", "a", "_PR", "a Warning 2\nz OP_\n"},
  };
  for (const auto& c : cases) {
    CReportTemplate t(nullptr);
    t.slot(CReportTemplate::kWarnStartLine) = "<";
    t.slot(CReportTemplate::kWarnBodyLine) = c.body;
    t.slot(CReportTemplate::kWarnEndLine) = ">";
    MessageSections sections(t);
    sections.clear();
    sections.add_message(MessageKind::kWarning, "Warning 1", c.value1, c.unit1);
    sections.add_message(MessageKind::kWarning, "Warning 2", "z", "");
    testing_support::CapturedOutput out;
    sections.write(out.out());
    EXPECT_EQ(out.text(), "<\n" + c.text + "\n>\n") << c.body;
  }
}

// The same, against a plain search from the start of the section text, for
// bodies and values made of marker pieces.
TEST(MessageSections, SearchAgreesWithAPlainSearch) {
  // Every prefix and suffix of the two markers, a letter and a line feed.
  std::vector<std::string> pieces = {"x", "\n"};
  for (std::string marker : {"_PROP_", "_VALUE_"})
    for (size_t n = 1; n <= marker.size(); ++n) {
      // For n = 2 "_PROP_" gives "_P" and "P_"; strung together at random, such pieces form whole
      // markers within a text or across two of them.
      pieces.push_back(marker.substr(0, n));
      pieces.push_back(marker.substr(marker.size() - n));
    }
  // The fixed seed gives the same texts in every run, so a failing round can be repeated by its
  // number.
  std::mt19937 random(7);
  auto text_of_pieces = [&](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
    return text;
  };
  auto replace_first = [](std::string& text, std::string_view marker, std::string_view value) {
    const size_t at = text.find(marker);
    if (at != std::string::npos) text.replace(at, marker.size(), value);
  };
  for (int round = 0; round < 2000; ++round) {
    CReportTemplate t(nullptr);
    // Bodies have 1 to 5 pieces, values 0 to 3 and units 0 to 2, so empty values and units occur
    // as well.
    const std::string body = text_of_pieces(1 + round % 5);
    t.slot(CReportTemplate::kSizeNoteBodyLine) = body;
    MessageSections sections(t);
    std::string expected;
    for (int m = 0; m < 6; ++m) {
      const std::string name = "N" + std::to_string(m), value = text_of_pieces(round % 4),
                        unit = text_of_pieces(round % 3);
      sections.add_message(MessageKind::kSizingNote, name, value, unit);
      std::string shown = value;
      // Line feeds are replaced in the value but not in the unit. The loop ends because "<BR>"
      // contains none.
      for (size_t at; (at = shown.find('\n')) != std::string::npos;) shown.replace(at, 1, "<BR>");
      expected += body;
      // The name goes in before the value. The other way round, a "_PROP_" inside the value could
      // take this message's own name instead of waiting for the next message.
      replace_first(expected, "_PROP_", name);
      replace_first(expected, "_VALUE_", shown + " " + unit);
    }
    testing_support::CapturedOutput out;
    sections.write(out.out());
    ASSERT_EQ(out.text(), "\n" + expected + "\n\n") << "round " << round;
  }
}

TEST(MessageSections, ManyMessagesStayInOrder) {
  CReportTemplate t(nullptr);
  t.slot(CReportTemplate::kErrorBodyLine) = "<e>_PROP_:_VALUE_</e>";
  MessageSections sections(t);
  std::string expected;
  for (int i = 0; i < 2000; ++i) {
    const std::string name = "Error " + std::to_string(i);
    // The line feed in the value makes each replacement longer than its marker, so the text keeps
    // growing through 2000 messages.
    sections.add_message(MessageKind::kError, name, "v\n" + std::to_string(i), "");
    expected += "<e>" + name + ":v<BR>" + std::to_string(i) + " </e>";
  }
  testing_support::CapturedOutput out;
  sections.write(out.out());
  EXPECT_EQ(out.text(), "\n" + expected + "\n\n");
  sections.clear();
  testing_support::CapturedOutput none;
  sections.write(none.out());
  // After clear() not even the line feeds around an empty section are written.
  EXPECT_EQ(none.text(), "");
}

}  // namespace
}  // namespace repgen
