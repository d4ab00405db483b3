#pragma once
#include <cstdint>
#include <random>

#include "platform/RandomSource.h"

namespace lattiko {

// Draws from a seeded generator; the game seeds it from the clock at start-up.
class SeededRandomSource : public RandomSource {
 public:
  explicit SeededRandomSource(std::uint64_t seed = 0) : engine_(seed) {}
  float Next() override;
  void SeedFromClock() override;
  int Draws() const { return draws_; }

 private:
  std::mt19937_64 engine_;
  int draws_ = 0;
};

}  // namespace lattiko
