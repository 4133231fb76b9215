// Who is inside the library, and from where.
//
// Every way into the library from outside takes a LibraryCall for as long as
// it runs: each export, and each host call that comes back into the library.
// Every call the library makes out to the host (the message handler, every
// call of a host's table) runs inside a HostCallback.
//
// One thread at a time: the first LibraryCall on a thread takes the
// library's one lock, and a second thread that comes in meanwhile waits
// until the first has left. Calls made on the thread that holds the lock
// (from inside a host callback) do not wait. Among those, a call that would
// change what the call in progress works on (the project, the done-object
// list, a report's files) is refused: it returns its failure at once, and the
// export says why. Calls that only read stay allowed.
//
// So a host callback must not wait for another thread that calls the
// library: that thread waits for the callback's own call to end.
#pragma once

namespace host {

class LibraryCall {
public:
  enum Kind {
    kReads,    // reads state only (a list's entries, a value rule, the version)
    kChanges,  // changes the library's state or writes files
  };
  explicit LibraryCall(Kind kind);
  ~LibraryCall();
  LibraryCall(const LibraryCall&) = delete;
  LibraryCall& operator=(const LibraryCall&) = delete;

  // A call that changes state, made from inside a host callback.
  bool refused() const { return refused_; }

private:
  bool locked_ = false;
  bool refused_ = false;
};

// Marks a call out to the host for as long as it runs.
class HostCallback {
public:
  HostCallback();
  ~HostCallback();
  HostCallback(const HostCallback&) = delete;
  HostCallback& operator=(const HostCallback&) = delete;
};

// How many host callbacks this thread is inside (0 when none).
int host_callback_depth();

}  // namespace host
