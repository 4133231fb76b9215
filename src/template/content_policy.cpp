/*
 * Turns the trace of one template parse into warnings about its Content-Security-Policy. The lines
 * that a report writes as they stand are joined into one text, and a small tag reader walks it
 * once, front to back, gathering the policies before and inside the body and a hash for each
 * inline script that runs. Each policy is then judged for its own sources, and each script is
 * tried against every policy in force. Offsets in the joined text are mapped back to template
 * lines for the messages. Nothing is kept between calls.
 */
#include "template/content_policy.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <utility>

#include "base/ascii_fold.h"
#include "base/sha256.h"

namespace repgen {

namespace {

// Greater than any offset, so a test such as at < headingEnd holds throughout when no end was
// found.
constexpr std::size_t kNowhere = std::string_view::npos;

char lower(char c) { return static_cast<char>(host::fold_char(static_cast<unsigned char>(c))); }

std::string lowered(std::string_view text) {
  std::string result(text);
  host::fold_lower(result);
  return result;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Whether text holds word at at, letter case ignored.
bool starts_with_any_case(std::string_view text, std::size_t at, std::string_view word) {
  // substr throws when at lies beyond the end, so the bound is tested first; at the end itself it
  // gives an empty piece.
  return at <= text.size() && host::fold_equal(text.substr(at, word.size()), word);
}

// The few character references a policy in an attribute is likely to hold.
std::string decoded(std::string_view value) {
  constexpr std::pair<std::string_view, char> kReferences[] = {
      {"&quot;", '"'}, {"&apos;", '\''}, {"&#39;", '\''}, {"&#x27;", '\''},
      {"&lt;", '<'},   {"&gt;", '>'},    {"&amp;", '&'}};
  std::string text;
  // One pass, and what is put out is not read again: "&amp;lt;" gives "&lt;", not "<". A reference
  // outside the table stays as written.
  for (std::size_t at = 0; at < value.size();) {
    bool replaced = false;
    for (const auto& [reference, c] : kReferences)
      if (starts_with_any_case(value, at, reference)) {
        text += c;
        at += reference.size();
        replaced = true;
        break;
      }
    if (!replaced) text += value[at++];
  }
  return text;
}

// One start tag: its name in small letters, its attributes (names in small
// letters, values decoded) and where it ends, after its ">".
struct StartTag {
  std::string name;
  std::map<std::string, std::string> attributes;
  // Stays kNowhere when the text ends before the tag's ">" or inside a quoted value; callers must
  // test it before they use it as an offset.
  std::size_t end = kNowhere;
};

// Expects the "<" at at. Anything but a letter, digit or "-" right after it leaves the name empty,
// so "</p>" and "<!doctype>" come back nameless and the walk passes over them.
StartTag read_start_tag(std::string_view text, std::size_t at) {
  StartTag tag;
  std::size_t i = at + 1;
  // isalnum is undefined for negative values, which bytes above 127 are where char is signed;
  // hence the cast.
  while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '-'))
    tag.name += lower(text[i++]);
  while (i < text.size()) {
    while (i < text.size() && (is_space(text[i]) || text[i] == '/')) ++i;
    if (i >= text.size()) break;
    if (text[i] == '>') {
      tag.end = i + 1;
      return tag;
    }
    // Each round moves on even when the name stays empty: a stray "=" is taken by the value branch
    // below, and its value is dropped because there is no name to keep it under.
    std::string name;
    while (i < text.size() && !is_space(text[i]) && text[i] != '=' && text[i] != '>' &&
           text[i] != '/')
      name += lower(text[i++]);
    while (i < text.size() && is_space(text[i])) ++i;
    std::string value;
    if (i < text.size() && text[i] == '=') {
      ++i;
      while (i < text.size() && is_space(text[i])) ++i;
      if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
        const std::size_t close = text.find(text[i], i + 1);
        // A quote that never closes leaves the tag without an end; a ">" inside quotes does not
        // end the tag.
        if (close == std::string_view::npos) break;
        value = decoded(text.substr(i + 1, close - i - 1));
        i = close + 1;
      } else {
        // An unquoted value stops at a blank or ">" but not at "/", so content=a/b is read whole.
        const std::size_t start = i;
        while (i < text.size() && !is_space(text[i]) && text[i] != '>') ++i;
        value = decoded(text.substr(start, i - start));
      }
    }
    // try_emplace keeps the first of two attributes with one name, as browsers do.
    if (!name.empty()) tag.attributes.try_emplace(name, value);
  }
  return tag;
}

// A policy as the browser reads it: directive names in small letters, each
// with its sources as written; the first of two directives of one name
// counts.
using Policy = std::map<std::string, std::vector<std::string>>;

Policy read_policy(std::string_view content) {
  Policy policy;
  std::size_t start = 0;
  // Uses <= so that the piece after the last ";" is read too. For the last piece end is
  // content.size(), so start becomes one more and the loop ends; empty content gives one round
  // without words and an empty policy.
  while (start <= content.size()) {
    std::size_t end = content.find(';', start);
    if (end == std::string_view::npos) end = content.size();
    std::vector<std::string> words;
    for (std::size_t i = start; i < end;) {
      while (i < end && is_space(content[i])) ++i;
      const std::size_t word = i;
      while (i < end && !is_space(content[i])) ++i;
      if (i > word) words.emplace_back(content.substr(word, i - word));
    }
    if (!words.empty()) {
      // The name is copied out before the front word is erased, leaving only the sources: "img-src
      // data: blob:" becomes img-src with "data:" and "blob:".
      const std::string name = lowered(words.front());
      words.erase(words.begin());
      policy.try_emplace(name, std::move(words));
    }
    start = end + 1;
  }
  return policy;
}

bool is_hash_source(std::string_view source) {
  // The prefix takes eight characters and the closing quote one, so more than nine means at least
  // one character of digest.
  return source.size() > 9 && source.back() == '\'' &&
         (starts_with_any_case(source, 0, "'sha256-") || starts_with_any_case(source, 0, "'sha384-") ||
          starts_with_any_case(source, 0, "'sha512-"));
}

// A source in the form this file compares: keywords and schemes in small
// letters, the digest of a hash as written.
std::string normal_source(std::string_view source) {
  // Base64 tells capitals from small letters, so folding the digest would make different hashes
  // compare equal or a right one fail to match. Only the eight characters of "'sha256-" or its
  // like are folded.
  if (is_hash_source(source)) return lowered(source.substr(0, 8)) + std::string(source.substr(8));
  return lowered(source);
}

bool is_script_directive(std::string_view name) {
  return name == "script-src" || name == "script-src-elem" || name == "script-src-attr";
}

// The directive that governs script elements: the first of script-src-elem,
// script-src and default-src that the policy has; none holds nothing back.
Policy::const_iterator script_element_directive(const Policy& policy) {
  for (const char* name : {"script-src-elem", "script-src", "default-src"}) {
    const auto found = policy.find(name);
    if (found != policy.end()) return found;
  }
  return policy.end();
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// What keeps the policy from making a report safe with any store text; none
// for a safe one.
std::vector<std::string> weaknesses(const Policy& policy) {
  std::vector<std::string> found;
  if (!policy.count("default-src"))
    found.push_back("has no default-src, so what it does not name may load from anywhere");
  // Without script-src, browsers fall back to default-src for scripts, so its sources are then
  // held to the stricter script rule; otherwise they are judged like those of images or styles.
  const bool scriptsByDefault = !policy.count("script-src");
  for (const auto& [name, sources] : policy) {
    if (!name.ends_with("-src")) continue;
    std::vector<std::string> script, outside;
    for (const std::string& written : sources) {
      const std::string source = normal_source(written);
      const bool quoted = source.size() > 1 && source.front() == '\'' && source.back() == '\'';
      if (is_script_directive(name) || (name == "default-src" && scriptsByDefault)) {
        // Whatever is left over counts, 'self' and 'unsafe-inline' included: "script-src 'self'
        // 'sha256-x'" reports 'self' alone. A directive without sources reports nothing, since it
        // allows nothing.
        if (source != "'none'" && source != "'report-sample'" && !is_hash_source(source))
          script.push_back(written);
      } else if (!quoted && source != "data:" && source != "blob:") {
        // Quoted keywords, data: and blob: do not count as outside, so "img-src 'self' data:
        // https:" reports only https:.
        outside.push_back(written);
      }
    }
    if (!script.empty())
      found.push_back("lets " + name + " run scripts that it does not name by their hashes: " +
                      joined(script));
    if (!outside.empty())
      found.push_back("lets " + name + " load from outside the report: " + joined(outside));
  }
  return found;
}

// hash must be in the form script_hash_source gives, quotes included, because it is compared whole
// with each normalized source. A sha384 or sha512 source therefore never matches, yet it still
// switches off 'unsafe-inline'.
bool lets_run(const Policy& policy, const std::string& hash) {
  const auto directive = script_element_directive(policy);
  if (directive == policy.end()) return true;
  bool unsafeInline = false, named = false;
  for (const std::string& written : directive->second) {
    const std::string source = normal_source(written);
    if (source == hash) return true;
    unsafeInline = unsafeInline || source == "'unsafe-inline'";
    named = named || is_hash_source(source) || source.starts_with("'nonce-");
  }
  // A hash or nonce in the list makes browsers ignore 'unsafe-inline'.
  return unsafeInline && !named;
}

// Whether a script element with these attributes runs as script (and not as
// a block of data that a script reads).
bool runs(const StartTag& tag) {
  // With src the script's text comes from elsewhere, so there is no inline text to hash.
  if (tag.attributes.count("src")) return false;
  const auto type = tag.attributes.find("type");
  if (type == tag.attributes.end() || type->second.empty()) return true;
  const std::string kind = lowered(type->second);
  // "text/javascript" and "module" run; "application/json" is data and needs no hash.
  return kind == "module" || kind.find("javascript") != std::string::npos ||
         kind.find("ecmascript") != std::string::npos;
}

// The lines a report writes as they stand, run together, with the line that
// each piece came from.
class WrittenText {
public:
  void add(const TemplateLineTrace& line) {
    starts_.emplace_back(text_.size(), line.line);
    text_ += line.text;
  }
  const std::string& text() const { return text_; }
  int line_at(std::size_t offset) const {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), std::make_pair(offset, std::numeric_limits<int>::max()));
    return after == starts_.begin() ? 0 : std::prev(after)->second;
  }

private:
  std::string text_;
  // Offsets never fall, as each piece is added at the end of the text; the binary search in
  // line_at depends on that.
  std::vector<std::pair<std::size_t, int>> starts_;
};

struct FoundPolicy {
  int line;
  Policy policy;
};

struct FoundScript {
  int line;
  std::string hash;
};

// Walks the tags of the written text: the policies of the heading (up to
// headingEnd) before "<body", those after it, and the scripts that run.
class TagWalk {
public:
  // Everything gathered is copied into strings of its own, so the walk may outlive written, as it
  // does in walk_of.
  TagWalk(const WrittenText& written, std::size_t headingEnd) {
    const std::string_view text = written.text();
    std::size_t body = kNowhere;
    for (std::size_t at = text.find('<'); at < text.size(); at = text.find('<', at)) {
      if (starts_with_any_case(text, at, "<!--")) {
        const std::size_t close = text.find("-->", at + 4);
        // Tags in a comment have no effect, so a policy or script commented out is not gathered.
        // An unclosed comment ends the walk.
        at = close == std::string_view::npos ? text.size() : close + 3;
        continue;
      }
      StartTag tag = read_start_tag(text, at);
      if (tag.name.empty() || tag.end == kNowhere) {
        // Moves one character only, so that a tag following a stray or unfinished "<" is still
        // found.
        ++at;
        continue;
      }
      const int line = written.line_at(at);
      if (tag.name == "script" || tag.name == "style" || tag.name == "title" || tag.name == "textarea") {
        // The content of these elements is text, not markup: a "<meta" in a script's string must
        // not be taken for a policy. The walk resumes at the closing tag, which reads as nameless
        // and is stepped over.
        const std::size_t close = host::fold_find(text, "</" + tag.name, tag.end);
        const std::size_t contentEnd = close == kNowhere ? text.size() : close;
        if (tag.name == "script" && runs(tag))
          scripts.push_back({line, script_hash_source(text.substr(tag.end, contentEnd - tag.end))});
        at = contentEnd;
        continue;
      }
      if (tag.name == "body" && body == kNowhere) body = at;
      // Scripts are gathered from the whole text, but a policy at or after headingEnd goes into
      // neither list.
      if (tag.name == "meta" && at < headingEnd) {
        const auto equiv = tag.attributes.find("http-equiv");
        if (equiv != tag.attributes.end() && lowered(equiv->second) == "content-security-policy") {
          const auto content = tag.attributes.find("content");
          // A missing content attribute reads as an empty policy, which is still listed and is
          // later reported for its lack of default-src.
          FoundPolicy found{line, read_policy(content == tag.attributes.end() ? "" : content->second)};
          (body == kNowhere ? policies : ignored).push_back(std::move(found));
        }
      }
      at = tag.end;
    }
  }

  std::vector<FoundPolicy> policies;  // in force
  std::vector<FoundPolicy> ignored;   // inside the body
  std::vector<FoundScript> scripts;
};

bool written_as_it_stands(const TemplateLineTrace& line) {
  switch (line.kind) {
    case TemplateLineTrace::kWritten:
    case TemplateLineTrace::kRebuilt:
      return true;
    case TemplateLineTrace::kTablePiece:
      // The row piece is left out; the other pieces of the table count.
      return line.slot != CReportTemplate::kTableRow;
    case TemplateLineTrace::kStored:
      break;
  }
  return false;
}

// The markers of outside texts that the report writes before the first
// policy in force, or in its line.
std::vector<TemplateWarning> unguarded_text_warnings(const std::vector<TemplateLineTrace>& trace,
                                                     const TagWalk& walk) {
  std::vector<TemplateWarning> warnings;
  if (walk.policies.empty()) return warnings;
  const int policyLine = walk.policies.front().line;
  for (const TemplateLineTrace& line : trace) {
    // Stopping here relies on the trace being in line order.
    if (line.line > policyLine) break;
    if (line.kind != TemplateLineTrace::kRebuilt || !rebuilt_with_outside_text(line.marker))
      continue;
    warnings.push_back(
        {line.line,
         line.line < policyLine
             ? line.marker + " puts texts of the project (the program name, version and build) " +
                   "before the Content-Security-Policy on line " + std::to_string(policyLine) +
                   ", which guards only what follows it: a script in them would run; move this " +
                   "line below the policy"
             : line.marker + " puts texts of the project (the program name, version and build) " +
                   "into the Content-Security-Policy's own line, where they could change the " +
                   "policy: move it to a line of its own below the policy"});
  }
  return warnings;
}

// The tags of the lines the report writes as they stand.
TagWalk walk_of(const std::vector<TemplateLineTrace>& trace) {
  WrittenText written;
  std::size_t headingEnd = kNowhere;
  for (const TemplateLineTrace& line : trace) {
    // Taken before the first table piece is added, so the heading ends where that piece begins.
    // With no table piece the whole text counts as heading.
    if (line.kind == TemplateLineTrace::kTablePiece && headingEnd == kNowhere)
      headingEnd = written.text().size();
    if (written_as_it_stands(line)) written.add(line);
  }
  return TagWalk(written, headingEnd);
}

}  // namespace

std::string script_hash_source(std::string_view scriptText) {
  // Browsers read "\r\n" and a lone "\r" as one line feed before they hash.
  std::string text;
  text.reserve(scriptText.size());
  for (std::size_t i = 0; i < scriptText.size(); ++i) {
    if (scriptText[i] != '\r') {
      text += scriptText[i];
      continue;
    }
    text += '\n';
    // Skips the second half of a pair, so "a\r\nb\rc" is hashed as "a\nb\nc".
    if (i + 1 < scriptText.size() && scriptText[i + 1] == '\n') ++i;
  }
  return "'sha256-" + host::sha256_base64(text) + "'";
}

std::vector<TemplateWarning> content_policy_warnings(const std::vector<TemplateLineTrace>& trace) {
  const TagWalk walk = walk_of(trace);

  std::vector<TemplateWarning> warnings;
  for (const FoundPolicy& policy : walk.ignored)
    warnings.push_back({policy.line, "the Content-Security-Policy is inside the body, where browsers "
                                     "ignore it: put it in the head"});
  for (TemplateWarning& warning : unguarded_text_warnings(trace, walk)) warnings.push_back(std::move(warning));
  if (walk.policies.empty()) {
    warnings.push_back({0, "the heading has no Content-Security-Policy <meta http-equiv> in its "
                           "head: a script or an event handler (onerror=...) in a store text runs "
                           "for whoever opens the report; the template that comes with repgen has "
                           "one to copy"});
  } else {
    // Browsers enforce all policies together, so one without weaknesses is enough, and the laxer
    // ones beside it are not reported.
    const bool oneSafe = std::any_of(walk.policies.begin(), walk.policies.end(),
                                     [](const FoundPolicy& p) { return weaknesses(p.policy).empty(); });
    if (!oneSafe)
      for (const FoundPolicy& policy : walk.policies)
        for (const std::string& weakness : weaknesses(policy.policy))
          warnings.push_back({policy.line, "the Content-Security-Policy " + weakness});
    for (const FoundScript& script : walk.scripts) {
      // For the same reason a script must pass every policy; one that two policies stop gets two
      // warnings, each with its own remedy.
      for (const FoundPolicy& policy : walk.policies) {
        if (lets_run(policy.policy, script.hash)) continue;
        // There is a directive to read here: lets_run returns true when the policy has none that
        // governs scripts.
        const std::string name = script_element_directive(policy.policy)->first;
        // A hash goes into a new script-src rather than into default-src, which also governs other
        // kinds of resource.
        const std::string where = name == "default-src" ? "add script-src " + script.hash + " to it"
                                                        : "add " + script.hash + " to its " + name;
        warnings.push_back({script.line, "the Content-Security-Policy on line " +
                                             std::to_string(policy.line) +
                                             " does not let this script run: " + where});
      }
    }
  }
  order_by_line(warnings);
  return warnings;
}

}  // namespace repgen
