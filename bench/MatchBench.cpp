// lattiko-cli match throughput: the tool itself, timed from outside, in games
// per second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace lattiko::bench {
namespace {

constexpr int kGamesPerRun = 500;

void BenchMatch(benchmark::State& state, int size, int type1, int type2) {
  const std::string command = std::string("'") + LATTIKO_CLI + "' match --across " + std::to_string(size) +
                              " --down " + std::to_string(size) + " --p1 " + std::to_string(type1) + " --p2 " +
                              std::to_string(type2) + " --games " + std::to_string(kGamesPerRun) +
                              " --seed 1 >/dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("lattiko-cli match failed");
      return;
    }
  }
  state.counters["games_per_second"] =
      benchmark::Counter(static_cast<double>(kGamesPerRun) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void RegisterAll() {
  for (int size : {5, 10}) {
    for (auto [type1, type2] : {std::pair{1, 1}, std::pair{2, 3}}) {
      const std::string name = "Match/" + std::to_string(size) + "x" + std::to_string(size) + "/p1_" +
                               std::to_string(type1) + "_p2_" + std::to_string(type2);
      benchmark::RegisterBenchmark(name.c_str(), BenchMatch, size, type1, type2)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->MinTime(2.0);
    }
  }
}

const bool kRegistered = (RegisterAll(), true);

}  // namespace
}  // namespace lattiko::bench
