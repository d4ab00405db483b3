#pragma once
#include <cstdint>

namespace lattiko {

// The program's one random-number generator: uniform single-precision draws in [0, 1).
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual float Next() = 0;
  // Seeds from the clock (start-up); a replayed list ignores it.
  virtual void SeedFromClock() = 0;
};

// Element Int(r x n) + 1 of a list of n candidates, computed in double
// precision so that the product of the single-precision r is exact.
inline int PickIndex(float r, int n) {
  return static_cast<int>(static_cast<double>(r) * n) + 1;
}

}  // namespace lattiko
