// The outcome of a step that can fail without it being a fault of the
// program: done, or why not. The reason is a sentence for the user, without
// the file it concerns, which the caller knows and names.
#pragma once

#include <string>
#include <utility>

namespace repgen {

class Status {
public:
  static Status done() { return Status(); }
  static Status failed(std::string reason) { return Status(std::move(reason)); }

  bool ok() const { return reason_.empty(); }
  const std::string& reason() const { return reason_; }

private:
  Status() = default;
  explicit Status(std::string reason) : reason_(reason.empty() ? "failed" : std::move(reason)) {}

  std::string reason_;  // empty when done
};

}  // namespace repgen
