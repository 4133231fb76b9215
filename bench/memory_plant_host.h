// A host application's own stores, for the benchmark: a plant's project file
// read into memory of the host's (simdjson, not the library's loader) and
// served to the reports through the host table of repgen_host.h, as a host
// with its stores in memory would serve them.
#pragma once

#include <string>

#include "repgen/repgen_host.h"

namespace repgen::bench {

class MemoryPlantHost {
public:
  // Reads the project file; false, with error set, when it cannot.
  bool load(const std::string& projectFile, std::string& error);
  // Installs the host table, this object its context; false when refused.
  bool install();

  MemoryPlantHost();
  ~MemoryPlantHost();
  MemoryPlantHost(const MemoryPlantHost&) = delete;
  MemoryPlantHost& operator=(const MemoryPlantHost&) = delete;

  struct Stores;

private:
  Stores* stores_;
};

}  // namespace repgen::bench
