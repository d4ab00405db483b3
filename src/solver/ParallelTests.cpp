#include "solver/ParallelTests.h"

#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace lattiko::solver {

ParallelTests::ParallelTests(const SolverPosition& root, const Symmetries& symmetries, TranspositionTable& table,
                             StopSignal& stop, int threads, int lookUpChildrenFrom,
                             int deferFrom, int deferPlies)
    : stop_(stop) {
  if (threads > 1) busy_ = std::make_unique<BusyPositions>();
  for (int i = 0; i < threads; ++i) {
    searches_.push_back(std::make_unique<Search>(root, symmetries, table, stop, lookUpChildrenFrom, busy_.get(),
                                                 deferFrom, deferPlies));
  }
}

std::optional<int> ParallelTests::Test(int line, int alpha, int beta) {
  if (OutOfMemory()) return std::nullopt;
  if (searches_.size() == 1) return RunOne(*searches_[0], line, alpha, beta);
  std::mutex mutex;
  std::optional<int> answer;
  auto work = [&](Search& search) {
    const std::optional<int> value = RunOne(search, line, alpha, beta);
    if (!value) return;
    const std::lock_guard<std::mutex> lock(mutex);
    if (!answer) answer = value;
    stop_.test.store(true, std::memory_order_relaxed);
  };
  std::vector<std::thread> helpers;
  try {
    helpers.reserve(searches_.size() - 1);
    for (size_t i = 1; i < searches_.size(); ++i) helpers.emplace_back(work, std::ref(*searches_[i]));
  } catch (const std::system_error&) {
    RunOutOfMemory();  // no room for another thread's stack
  } catch (const std::bad_alloc&) {
    RunOutOfMemory();
  }
  if (!OutOfMemory()) work(*searches_[0]);
  for (std::thread& t : helpers) t.join();
  stop_.test.store(false, std::memory_order_relaxed);
  if (OutOfMemory()) return std::nullopt;
  return answer;
}

std::uint64_t ParallelTests::Nodes() const {
  std::uint64_t nodes = 0;
  for (const auto& s : searches_) nodes += s->Nodes();
  return nodes;
}

std::optional<int> ParallelTests::RunOne(Search& search, int line, int alpha, int beta) {
  try {
    SolverPosition& p = search.Position();
    if (line >= 0) p.Play(line);
    const int value = search.Run(alpha, beta);
    if (line >= 0) p.Undo(line);
    if (search.Stopped()) return std::nullopt;
    return value;
  } catch (const std::bad_alloc&) {
    // The search's position is left half played: no later test runs it.
    RunOutOfMemory();
    return std::nullopt;
  }
}

void ParallelTests::RunOutOfMemory() {
  outOfMemory_.store(true, std::memory_order_relaxed);
  stop_.all.store(true, std::memory_order_relaxed);
}

}  // namespace lattiko::solver
