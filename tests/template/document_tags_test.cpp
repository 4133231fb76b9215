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
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    std::string out = "head:";
    append_inert(out, c.text);
    EXPECT_EQ(out, "head:" + std::string(c.inert));
    EXPECT_EQ(inert_size(c.text), c.inert.size());
    EXPECT_EQ(has_document_tag(c.text), c.text != c.inert);
  }
}

}  // namespace
}  // namespace repgen
