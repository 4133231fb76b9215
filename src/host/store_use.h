// The store calls that come in pairs, under names that say what they do, so
// that a reader of the core sees "the store is in use here" rather than two
// host calls to match by eye. Nothing here for a host to implement: these
// are the calls of object_store.h.
#pragma once

#include <string>
#include <string_view>

#include "host/object_store.h"

namespace host {

// Makes the store available for reads (_ov_ld_31); true on success.
inline bool make_store_available(std::string_view store) { return _ov_ld_31(store) != 0; }
// Releases what make_store_available made available (_ov_ld_33).
inline void release_store(std::string_view store) { _ov_ld_33(store); }

// The store in use for the guard's scope: made available when the guard is
// made, released when it goes, whether or not making it available succeeded
// (the readers that use it go on either way).
class StoreInUse {
public:
  explicit StoreInUse(std::string_view store)
      : store_(store), available_(make_store_available(store_)) {}
  ~StoreInUse() { release_store(store_); }
  StoreInUse(const StoreInUse&) = delete;
  StoreInUse& operator=(const StoreInUse&) = delete;

  bool available() const { return available_; }

private:
  std::string store_;
  bool available_;
};

}  // namespace host
