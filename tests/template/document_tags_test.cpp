// The tags that act on the whole document, made inert in texts from outside
// the template: which texts count as such a tag, and that every other byte
// stays as it was.
#include "template/document_tags.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace repgen {
namespace {

TEST(DocumentTags, OnlyMetaAndBaseTagsLoseTheirOpeningBracket) {
  const struct {
    std::string_view text;
    std::string_view inert;
  } cases[] = {
      {"Feed<meta http-equiv=\"refresh\" content=\"0;url=http://127.0.0.1:9/\">",
       "Feed&lt;meta http-equiv=\"refresh\" content=\"0;url=http://127.0.0.1:9/\">"},
      {"<META HTTP-EQUIV=refresh>", "&lt;META HTTP-EQUIV=refresh>"},
      {"<MeTa/http-equiv=refresh>", "&lt;MeTa/http-equiv=refresh>"},
      {"<meta>", "&lt;meta>"},
      {"<meta\tx><meta\nx><meta\rx><meta\fx>", "&lt;meta\tx>&lt;meta\nx>&lt;meta\rx>&lt;meta\fx>"},
      // What follows a text in the report may complete its tag.
      {"x<meta", "x&lt;meta"},
      {"<base href=\"http://127.0.0.1:9/\">", "&lt;base href=\"http://127.0.0.1:9/\">"},
      {"<BASE target=_blank>", "&lt;BASE target=_blank>"},
      {"<<meta x>", "<&lt;meta x>"},
      {"a<meta>b<base>c<meta>", "a&lt;meta>b&lt;base>c&lt;meta>"},
      // Everything else stays, tags of other names included.
      {"<B>bold</B><BR>line<br/>", "<B>bold</B><BR>line<br/>"},
      {"<metadata> <meta-x> <basefont> <based> </meta> < meta>", "<metadata> <meta-x> <basefont> <based> </meta> < meta>"},
      {"&lt;meta> <met <", "&lt;meta> <met <"},
      {"", ""},
  };
  const auto check = [](std::string_view text, std::string_view inert) {
    std::string out = "head:";
    append_inert(out, text);
    EXPECT_EQ(out, "head:" + std::string(inert));
    EXPECT_EQ(inert_size(text), inert.size());
    EXPECT_EQ(has_document_tag(text), text != inert);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    check(c.text, c.inert);
  }
  // Long texts are searched many bytes at a time: each case at every place
  // of such a piece, among tags that start with the same letters, at the
  // very end of the text or followed by a blank and more of them.
  const std::string filler = "<b><B>x<bm><Mb </m<b";
  for (const auto& c : cases) {
    for (std::size_t before = 0; before <= 2 * filler.size(); ++before) {
      std::string head;
      while (head.size() < before) head += filler;
      head.resize(before);
      const std::string tail = (before % 3 == 0) ? std::string() : " " + filler + filler + filler;
      SCOPED_TRACE(head + std::string(c.text) + tail);
      check(head + std::string(c.text) + tail, head + std::string(c.inert) + tail);
    }
  }
}

// A text whose only "<" opens a tag, of every length to well past
// sixty-four bytes (texts are tested sixteen and thirty-two bytes at a
// time), the tag at every place; and the same texts without it, or with a
// tag that only starts like one.
TEST(DocumentTags, ATagIsFoundAtEveryPlaceOfAText) {
  for (std::size_t size = 0; size <= 140; ++size) {
    const std::string plain(size, 'x');
    EXPECT_FALSE(has_document_tag(plain)) << size;
    for (std::size_t at = 0; at + 6 <= size; ++at) {
      const std::string tagged = std::string(plain).replace(at, 6, "<meta>");
      const std::string other = std::string(plain).replace(at, 6, "<mark>");
      EXPECT_TRUE(has_document_tag(tagged)) << size << " " << at;
      EXPECT_FALSE(has_document_tag(other)) << size << " " << at;
      std::string out;
      append_inert(out, tagged);
      EXPECT_EQ(out, std::string(tagged).replace(at, 1, "&lt;")) << size << " " << at;
    }
  }
}

}  // namespace
}  // namespace repgen
