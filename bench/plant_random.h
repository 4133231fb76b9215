// The random numbers of the plant generator: a small generator of our own
// (splitmix64) and the few draws built on it, so that one seed gives the same
// plant on every machine and with every standard library.
#pragma once

#include <cstdint>
#include <string>

namespace repgen::bench {

class PlantRandom {
public:
  explicit PlantRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // A whole number from lo to hi, both included (lo <= hi).
  int between(int lo, int hi) {
    return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  // A number from lo up to hi.
  double uniform(double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(next() >> 11) * 0x1.0p-53);
  }
  // True with probability p.
  bool chance(double p) { return uniform(0.0, 1.0) < p; }
  // One of the n entries of a list.
  template <typename T, std::size_t N>
  const T& pick(const T (&list)[N]) {
    return list[next() % N];
  }

private:
  std::uint64_t state_;
};

}  // namespace repgen::bench
