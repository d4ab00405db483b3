#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "solver/BusyPositions.h"
#include "solver/Search.h"

namespace lattiko::solver {

// Null-window tests run on every thread at once: each thread searches the
// same position over the shared table, putting off the lines that another
// thread is searching (BusyPositions), and the first to finish answers for
// all. Memory that cannot be had, on any
// thread (a thread's own stack included), stops every search and ends the
// tests: nothing of it leaves a thread, and every thread is joined.
class ParallelTests {
 public:
  ParallelTests(const SolverPosition& root, const Symmetries& symmetries, TranspositionTable& table,
                StopSignal& stop, int threads, int lookUpChildrenFrom, int deferFrom, int deferPlies);

  // The value of the position after line (the root itself when line < 0)
  // in the window (alpha, beta), fail-soft; nothing when stopped or out of
  // memory (then every later test answers nothing too).
  std::optional<int> Test(int line, int alpha, int beta);

  bool OutOfMemory() const { return outOfMemory_.load(std::memory_order_relaxed); }
  std::uint64_t Nodes() const;

 private:
  std::optional<int> RunOne(Search& search, int line, int alpha, int beta);
  void RunOutOfMemory();

  StopSignal& stop_;
  std::unique_ptr<BusyPositions> busy_;  // with more than one thread
  std::vector<std::unique_ptr<Search>> searches_;
  std::atomic<bool> outOfMemory_{false};
};

}  // namespace lattiko::solver
