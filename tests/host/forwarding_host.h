// A host table for the tests that hands every call on to our JSON host's
// table, counting the calls; a test may put its own answer in place of any
// call. Its context is the ForwardingHost.
#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "repgen/repgen_host.h"

namespace testing_support {

enum class HostCall {
  kHasObject, kAttributeValue, kAttributes, kStoredList, kOpenStore, kReleaseStore,
  kIsStreamAttribute, kDisplayName, kHostText, kSizerTemplateCode, kLocalTime, kMessage,
  kGeneration, kCount
};

class ForwardingHost {
public:
  ForwardingHost();
  // The table, each call given this object as its context.
  const repgen_host& table() const { return table_; }
  std::size_t calls(HostCall call) const { return calls_[static_cast<std::size_t>(call)]; }
  void clear_counts() { calls_.fill(0); }

  // Answers that replace the JSON host's where set.
  std::function<int(const char* store, const char* object, const char* attribute, repgen_text*)>
      attributeValue;
  std::function<int(const char* store, const char* object, repgen_attributes*)> attributes;
  std::function<int(const char* store, const char* object, repgen_list*)> storedList;
  std::function<int(const char* name, repgen_text*)> displayName;
  std::function<int(const char* store, const char* object)> hasObject;

private:
  static ForwardingHost& of(void* context) { return *static_cast<ForwardingHost*>(context); }
  void count(HostCall call) { ++calls_[static_cast<std::size_t>(call)]; }

  repgen_host table_{};
  std::array<std::size_t, static_cast<std::size_t>(HostCall::kCount)> calls_{};
};

}  // namespace testing_support
