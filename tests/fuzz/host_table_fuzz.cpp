// Multi-item and single-object reports through a host table whose every
// answer comes from the input: found or not, failed, texts of any bytes and
// length, null texts, attribute and list entries of any number. Whatever the
// host answers, a report returns 1, or 0 with a message and no file left
// behind; the join of a report that was written works.
//
// Input: a stream of answers, read call by call as the reports ask; once it
// runs out, every call answers "not there".
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_workspace.h"
#include "repgen/repgen.h"
#include "repgen/repgen_host.h"

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "host table: %s\n", what);
    std::abort();
  }
}

class Answers {
public:
  void start(const std::uint8_t* data, std::size_t size) {
    data_ = data;
    left_ = size;
  }
  bool empty() const { return left_ == 0; }
  unsigned byte() {
    if (!left_) return 0;
    --left_;
    return *data_++;
  }
  std::string_view text() {
    std::size_t length = byte();
    if (length >= 250) length = (length - 249) * 256 + byte();
    if (length > left_) length = left_;
    const std::string_view t(reinterpret_cast<const char*>(data_), length);
    data_ += length;
    left_ -= length;
    return t;
  }
  // An answer of a call that gives a text: not there, failed, a null text,
  // or a text of the input.
  int text_answer(repgen_text* sink) {
    if (empty()) return 0;
    const unsigned b = byte();
    if (b == 255) return REPGEN_HOST_FAILED;
    if (b == 254) {
      repgen_text_set(sink, nullptr, 3);
      return 1;
    }
    if (b % 3 == 0) return 0;
    const std::string_view t = text();
    repgen_text_set(sink, t.data(), t.size());
    return 1;
  }
  int yes_no() {
    const unsigned b = byte();
    return b == 255 ? REPGEN_HOST_FAILED : static_cast<int>(b % 2);
  }

private:
  const std::uint8_t* data_ = nullptr;
  std::size_t left_ = 0;
};

Answers answers;
std::vector<std::string> messages;

repgen_host fuzzed_host() {
  repgen_host t{};
  t.version = REPGEN_HOST_VERSION;
  t.size = sizeof t;
  t.has_object = [](void*, const char*, const char*) { return answers.yes_no(); };
  t.attribute_value = [](void*, const char*, const char*, const char*, repgen_text* v) {
    return answers.text_answer(v);
  };
  t.attributes = [](void*, const char*, const char*, repgen_attributes* out) {
    if (answers.empty()) return 0;
    const unsigned b = answers.byte();
    if (b == 255) return REPGEN_HOST_FAILED;
    for (unsigned n = b % 8; n > 0 && !answers.empty(); --n) {
      const std::string_view name = answers.text();
      const std::string_view value = answers.text();
      repgen_attribute_add(out, name.data(), name.size(), value.data(), value.size());
    }
    return 1;
  };
  t.stored_list = [](void*, const char*, const char*, repgen_list* list) {
    if (answers.empty()) return 0;
    const unsigned b = answers.byte();
    if (b == 255) return REPGEN_HOST_FAILED;
    for (unsigned n = b % 6; n > 0 && !answers.empty(); --n)
      list2_append_to_end(list, std::string(answers.text()).c_str(), 0);
    return 1;
  };
  t.open_store = [](void*, const char*) { return answers.yes_no(); };
  t.release_store = [](void*, const char*) {};
  t.is_stream_attribute = [](void*, const char*) { return answers.yes_no(); };
  t.display_name = [](void*, const char*, repgen_text* out) { return answers.text_answer(out); };
  t.host_text = [](void*, int, repgen_text* out) { return answers.text_answer(out); };
  t.sizer_template_code = [](void*, const char*, const char*, repgen_text* out) {
    return answers.text_answer(out);
  };
  t.local_time = [](void*, repgen_text* out) { return answers.text_answer(out); };
  t.message = [](void*, const char* text) { messages.emplace_back(text); };
  t.generation = [](void*) { return static_cast<unsigned long long>(answers.byte()); };
  return t;
}

constexpr const char* kTemplate =
    "<HTML>\n<P>_DATE_ _VERSION_</P>\n<TOC HREF=_DEST_ITEM_>_TO_ITEM_</TOC>\n"
    "<ITEM ID=_AT_ITEM_>_DISPLAY_NAME_</ITEM>\n<CODE>_ITEM_CODE_</CODE>\n"
    "<LINK HREF=_TARGET_TABLE_>_PROCSIZ_</LINK>\n<OBJECT ID=_OBJ_NAME_>_OBJ_DISP_NAME_</OBJECT>\n"
    "<A HREF=_DEST_>_VALUE_</A>_TABLE_VALUE_LINK_\n<WARNINGS>_WARN_START_\n"
    "<W>_WARN_BODY_ _PROP_=_VALUE_</W>\n</WARNINGS>_WARN_END_\n<TABLE>\n"
    "<TR><TH>Parameter</TH></TR>\n<TR >\n<TD>_PROP_|_VALUE_|_UNIT_</TD></TR>\n</TABLE>\n</HTML>\n";

constexpr const char* kMain = "report.htm";
constexpr const char* kCompanion = "report.ht!";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  fuzzing::workspace();
  fuzzing::put_folder("costs");
  fuzzing::put_file("template.html", kTemplate);
  fuzzing::put_file("BPROJID", "");
  static const repgen_host table = fuzzed_host();
  check(repgen_use_host(&table, nullptr) == 1, "the table was refused");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  answers.start(data, size);
  messages.clear();
  repgen_list* items = list2_create();
  for (const char* item : {"EQP TOWER     C-101 Debutanizer", "EQP PUMP      P-101A Reflux pump",
                           "PLT PIPING    Unit 100"})
    list2_append_to_end(items, item, 0);

  tav_gDone_obj_list_create();
  const int written = rep_gen_html_report_many("proj", items, "process", "size", kMain, 0, 1,
                                               "template.html", "Gas Plant", "Base case", "costs");
  if (written) {
    check(rep_gen_terminate_report(kMain) == 1, "the join of a written report failed");
    check(!fuzzing::has_file(kCompanion), "the companion file is still there");
  } else {
    check(!messages.empty(), "a failed report said nothing");
    check(!fuzzing::has_file(kMain) && !fuzzing::has_file(kCompanion),
          "a failed report left a file");
  }
  messages.clear();
  // An object report of an object that is not there keeps its file; one
  // that a failed call stopped (it says so) does not.
  if (!wrap_rep_gen_report_object_htm("block.htm", "process", "B-C101", "template.html", 1) &&
      !messages.empty())
    check(!fuzzing::has_file("block.htm"), "a failed object report left its file");
  tav_gDone_obj_list_delete();
  list2_delete(items);
  fuzzing::drop_file(kMain);
  fuzzing::drop_file("block.htm");
  return 0;
}
