#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <random>
#include <vector>

#include "solver/ParallelTests.h"
#include "solver/SolverTestSupport.h"
#include "support/TestGame.h"

namespace lattiko {
namespace {

// Many short null-window tests in a row on eight threads, every one
// deferring at every depth: on small positions the threads finish within
// a few positions of each other, and the first to finish answers. Every
// answer must be its own test's and a sound bound: each is checked against
// the exact value, from one thread with a window that holds every value.
TEST(ParallelTestsTest, EveryAnswerBelongsToItsOwnTest) {
  std::mt19937 dice(3030);
  for (int round = 0; round < 12 && !HasFailure(); ++round) {
    testing::TestGame t(800, 600);
    testing::DrawRandomLines(t.headless, 4, 3, 12 + static_cast<int>(dice() % 6), dice, round % 2 == 0);
    const std::optional<solver::SolverPosition> root = solver::SolverPosition::FromGame(t.g());
    ASSERT_TRUE(root);
    const solver::Symmetries symmetries(*root);
    std::vector<int> lines{-1};
    for (solver::LineSet open = root->Undrawn(); open != 0; open &= open - 1) lines.push_back(std::countr_zero(open));

    solver::TranspositionTable exactTable(std::size_t{1} << 20);
    solver::StopSignal exactStop;
    solver::ParallelTests exact(*root, symmetries, exactTable, exactStop, 1, 14, 16, 0);
    std::vector<int> value;
    for (const int line : lines) value.push_back(*exact.Test(line, -100, 100));

    solver::TranspositionTable table(std::size_t{1} << 20);
    solver::StopSignal stop;
    solver::ParallelTests tests(*root, symmetries, table, stop, 8, 14, 0, solver::kMaxSolverLines);
    for (int i = 0; i < 300 && !HasFailure(); ++i) {
      const size_t which = dice() % lines.size();
      const int beta = value[which] - 2 + static_cast<int>(dice() % 5);
      const std::optional<int> v = tests.Test(lines[which], beta - 1, beta);
      ASSERT_TRUE(v);
      SCOPED_TRACE(::testing::Message() << "round " << round << ", line " << lines[which] << ", beta " << beta);
      EXPECT_EQ(*v >= beta, value[which] >= beta);
      // Fail-soft: a bound on the side the value lies.
      if (*v >= beta) {
        EXPECT_LE(*v, value[which]);
      } else {
        EXPECT_GE(*v, value[which]);
      }
    }
  }
}

}  // namespace
}  // namespace lattiko
