#include "platform/SeededRandomSource.h"

#include <chrono>

namespace lattiko {

float SeededRandomSource::Next() {
  ++draws_;
  // 24 random bits: every float of the form k / 2^24, uniform in [0, 1).
  return static_cast<float>(engine_() >> 40) / 16777216.0f;
}

void SeededRandomSource::SeedFromClock() {
  engine_.seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

}  // namespace lattiko
