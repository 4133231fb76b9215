// The project loader against the reader it replaces: on the fuzz seeds,
// the example plant, and many cut and changed copies of them, both build
// the same stores and settings or fail with the same message. The only
// differences allowed are the ones meant: a number too large for the old
// reader loads now, a name holding a zero character fails now, and a zero
// character in a message's path is shown as its escape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/project_json.h"
#include "host/project_reader.h"

namespace {

namespace fs = std::filesystem;

std::string read_whole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Everything a project holds, as one text.
std::string described(const host::Project& p) {
  std::string d;
  auto text = [&d](std::string_view t) {
    d += std::to_string(t.size()) + ":";
    d += t;
    d += ' ';
  };
  for (const host::Store& s : p.stores) {
    d += "\nstore ";
    text(s.name);
    for (const host::StoredObject& o : s.objects) {
      d += "\n object ";
      text(o.name);
      for (std::uint32_t i = 0; i < o.attribute_count; ++i) {
        const host::StoredAttribute& a = s.attributes[o.first_attribute + i];
        text(a.name);
        text(a.value);
        d += std::to_string(s.sorted_attributes[o.first_attribute + i]) + " ";
      }
      d += "list ";
      for (std::uint32_t i = 0; i < o.entry_count; ++i) text(s.list_entries[o.first_entry + i]);
    }
  }
  const host::HostSettings& h = p.settings;
  for (const auto* o : {&h.program_name, &h.version, &h.build, &h.system_cache_dir}) {
    d += "\nregistry ";
    if (*o) text(**o);
  }
  std::vector<std::string> names;
  h.display_names.for_each([&names](std::string_view name, std::string_view shown) {
    names.push_back(std::string(name) + "=" + std::string(shown));
  });
  std::sort(names.begin(), names.end());
  d += "\ndisplay ";
  for (const std::string& n : names) text(n);
  names.assign(h.stream_attributes.begin(), h.stream_attributes.end());
  std::sort(names.begin(), names.end());
  d += "\nstreams " + std::to_string(h.streams_listed) + " ";
  for (const std::string& n : names) text(n);
  for (const host::SizerTemplate& t : h.sizer_templates) {
    d += "\nsizer ";
    text(t.category);
    text(t.type);
    text(t.code);
  }
  return d;
}

struct Outcome {
  bool loaded;
  std::string what;  // the project described, or the message
};

template <class Read>
Outcome outcome(Read read) {
  std::string error;
  std::unique_ptr<host::Project> p = read(error);
  return p ? Outcome{true, described(*p)} : Outcome{false, error};
}

// Compares the two outcomes; false when they differ in a way not meant.
::testing::AssertionResult agree(const Outcome& before, const Outcome& now) {
  if (!before.loaded && before.what.find("number overflow") != std::string::npos)
    return ::testing::AssertionSuccess();
  if (!now.loaded && now.what.find("a name cannot hold the character") != std::string::npos)
    return ::testing::AssertionSuccess();
  std::string expected = before.what;
  if (!before.loaded)
    for (std::size_t at; (at = expected.find('\0')) != std::string::npos;)
      expected.replace(at, 1, "\\u0000");
  if (before.loaded == now.loaded && expected == now.what) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "before: " << (before.loaded ? "loaded" : "failed")
                                       << "\n" << expected << "\nnow: "
                                       << (now.loaded ? "loaded" : "failed") << "\n" << now.what;
}

::testing::AssertionResult agree(const std::string& json) {
  return agree(outcome([&](std::string& e) {
                 return host::read_project(std::string_view(json), "t.json", e);
               }),
               outcome([&](std::string& e) {
                 return host::project_from_json(std::string_view(json), "t.json", e);
               }));
}

std::vector<std::string> seeds() {
  std::vector<std::string> texts;
  const fs::path tests = fs::path(REPGEN_TEST_DATA).parent_path();
  for (const auto& entry : fs::directory_iterator(tests / "fuzz" / "corpus" / "project_loader"))
    texts.push_back(read_whole(entry.path()));
  texts.push_back(read_whole(tests.parent_path() / "examples" / "plant" / "project.json"));
  return texts;
}

TEST(LoaderAgreement, OnTheSeedsAndTheirCutAndChangedCopies) {
  const std::vector<std::string> texts = seeds();
  ASSERT_GT(texts.size(), 2u);
  const std::string changes[] = {"\"", "}", "]", ",", ":", "\\", std::string(1, '\0'), "\xff",
                                 "x", "0", "-", " ", "{", "[", "e", "\xc3", "\\u0000", "1e400"};
  std::size_t compared = 0;
  for (const std::string& text : texts) {
    EXPECT_TRUE(agree(text));
    // Every cut and every change of one place, at up to 400 places spread
    // over the text.
    const std::size_t step = std::max<std::size_t>(1, text.size() / 400);
    for (std::size_t at = 0; at < text.size(); at += step) {
      EXPECT_TRUE(agree(text.substr(0, at))) << "cut at " << at;
      for (const std::string& c : changes) {
        EXPECT_TRUE(agree(text.substr(0, at) + c + text.substr(at + 1))) << "at " << at;
        EXPECT_TRUE(agree(text.substr(0, at) + c + text.substr(at))) << "before " << at;
      }
      compared += 1 + 2 * std::size(changes);
    }
  }
  EXPECT_GT(compared, 1000u);
}

// A corpus that a fuzzer grew, when one is named.
TEST(LoaderAgreement, OnAGrownCorpus) {
  const char* corpus = std::getenv("LOADER_AGREEMENT_CORPUS");
  if (!corpus) GTEST_SKIP() << "LOADER_AGREEMENT_CORPUS names no folder";
  for (const auto& entry : fs::directory_iterator(corpus))
    EXPECT_TRUE(agree(read_whole(entry.path()))) << entry.path();
}

// The same from files, which both read in pieces.
TEST(LoaderAgreement, FromFiles) {
  const fs::path file = fs::temp_directory_path() / "repgen-loader-agreement.json";
  for (const std::string& text : seeds()) {
    for (const std::string& variant : {text, text.substr(0, text.size() / 2)}) {
      { std::ofstream(file, std::ios::binary) << variant; }
      const auto from_file = [&](auto read) {
        return outcome([&](std::string& e) {
          std::FILE* f = std::fopen(file.string().c_str(), "rb");
          auto p = read(f, e);
          std::fclose(f);
          return p;
        });
      };
      const Outcome before = from_file(
          [](std::FILE* f, std::string& e) { return host::read_project(f, "t.json", e); });
      const Outcome now = from_file(
          [](std::FILE* f, std::string& e) { return host::project_from_json(f, "t.json", e); });
      EXPECT_TRUE(agree(before, now));
    }
  }
  fs::remove(file);
}

}  // namespace
