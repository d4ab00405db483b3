#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

namespace lattiko::fuzz {

// A broken promise of the code under test: reported and turned into a crash
// so that libFuzzer keeps the input.
[[noreturn]] inline void Broken(const std::string& what) {
  std::fprintf(stderr, "finding: %s\n", what.c_str());
  std::abort();
}

}  // namespace lattiko::fuzz
