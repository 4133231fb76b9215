#include "base/call_guard.h"

#include <mutex>

namespace host {

namespace {

std::mutex& library_lock() {
  static std::mutex lock;
  return lock;
}

// Per thread: how many LibraryCalls and HostCallbacks are open on it.
thread_local int tCalls = 0;
thread_local int tCallbacks = 0;

}  // namespace

LibraryCall::LibraryCall(Kind kind) {
  if (tCalls == 0) {
    library_lock().lock();
    locked_ = true;
  }
  ++tCalls;
  refused_ = kind == kChanges && tCallbacks > 0;
}

LibraryCall::~LibraryCall() {
  --tCalls;
  if (locked_) library_lock().unlock();
}

HostCallback::HostCallback() { ++tCallbacks; }

HostCallback::~HostCallback() { --tCallbacks; }

int host_callback_depth() { return tCallbacks; }

}  // namespace host
