#include "base/call_guard.h"

#include <mutex>

namespace host {

namespace {

std::mutex& library_lock() {
  static std::mutex lock;
  return lock;
}

// Per thread: how many LibraryCalls are open on it.
thread_local int tCalls = 0;
// How many HostCallbacks are open. The library calls out to the host only
// from the thread that holds its lock (a thread that comes in waits for the
// lock, and finds none open once it has it), so one count serves every
// thread: a host call, made for every value of a table, costs no look-up of
// the thread's own storage.
int gCallbacks = 0;

}  // namespace

LibraryCall::LibraryCall(Kind kind) {
  if (tCalls == 0) {
    library_lock().lock();
    locked_ = true;
  }
  ++tCalls;
  refused_ = kind == kChanges && gCallbacks > 0;
}

LibraryCall::~LibraryCall() {
  --tCalls;
  if (locked_) library_lock().unlock();
}

HostCallback::HostCallback() { ++gCallbacks; }

HostCallback::~HostCallback() { --gCallbacks; }

int host_callback_depth() { return gCallbacks; }

}  // namespace host
