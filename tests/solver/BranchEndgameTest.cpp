#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <vector>

#include "solver/BranchEndgame.h"
#include "solver/PlainMinimax.h"
#include "solver/SolverPosition.h"
#include "solver/SolverTestSupport.h"
#include "support/TestGame.h"

namespace lattiko {
namespace {

using Board = testing::BoardSize;

// Unoptimised (the sanitizers' build) the plain minimax takes minutes over
// ten lines: there the positions stop at eight.
#ifdef NDEBUG
constexpr int kMostLines = 10;
#else
constexpr int kMostLines = 8;
#endif

// What kinds of branch the positions valued had.
struct Seen {
  int valued = 0, withLoop = 0, fourSides = 0, withEmptyArm = 0, withSeparate = 0;
};

void Tally(const solver::SolverPosition& p, Seen& seen) {
  ++seen.valued;
  int branch = 0;
  while (p.Degree(branch) < 3) ++branch;
  if (p.Degree(branch) == 4) ++seen.fourSides;
  bool loop = false, emptyArm = false;
  std::vector<bool> reached(static_cast<size_t>(p.CoinCount()), false);
  for (const std::uint8_t side : p.CoinLines(branch)) {
    if (side == solver::SolverPosition::kNoLine || p.IsDrawn(side)) continue;
    int from = branch, line = side, length = 0;
    for (;;) {
      const int next = p.OtherEnd(line, from);
      if (next == solver::kGround || next == branch) {
        loop = loop || next == branch;
        break;
      }
      reached[static_cast<size_t>(next)] = true;
      ++length;
      line = p.OtherSide(next, line);
      from = next;
    }
    emptyArm = emptyArm || length == 0;
  }
  bool separate = false;
  for (int c = 0; c < p.CoinCount(); ++c) separate = separate || (p.Degree(c) == 2 && !reached[static_cast<size_t>(c)]);
  seen.withLoop += loop ? 1 : 0;
  seen.withEmptyArm += emptyArm ? 1 : 0;
  seen.withSeparate += separate ? 1 : 0;
}

// Random positions of small boards, chains left or lines scattered; each
// one with a single branch is valued by BranchEndgame and by the plain
// minimax, which follows every order of the lines.
TEST(BranchEndgameTest, ValuesAsThePlainMinimax) {
  constexpr Board kBoards[] = {{2, 2}, {3, 2}, {2, 3}, {3, 3}, {4, 2}, {1, 4}, {4, 4}};
  std::mt19937 dice(30);
  Seen seen;
  for (int round = 0; round < 20000 && seen.valued < 400 && !HasFailure(); ++round) {
    const Board& b = kBoards[dice() % std::size(kBoards)];
    testing::TestGame t(800, 600);
    testing::DrawRandomPosition(t.headless, b, 4 + static_cast<int>(dice() % (kMostLines - 3)), dice);
    const GameState& s = t.g();
    const std::optional<solver::SolverPosition> p = solver::SolverPosition::FromGame(s);
    ASSERT_TRUE(p);
    if (p->CapturableCount() != 0) continue;
    solver::SimpleEndgame simple;
    solver::BranchEndgame endgame(simple);
    int value = 0;
    if (!endgame.Value(*p, value)) continue;
    SCOPED_TRACE(testing::PositionName(s, b));
    Tally(*p, seen);
    EXPECT_EQ(value, testing::PlainMinimax(s).value);
  }
  // Every kind of move the values stand on was met.
  EXPECT_GE(seen.valued, 400);
  EXPECT_GE(seen.withLoop, 10);
  EXPECT_GE(seen.fourSides, 10);
  EXPECT_GE(seen.withEmptyArm, 50);
  EXPECT_GE(seen.withSeparate, 50);
  std::printf("valued %d, with a loop %d, four sides %d, an arm of 0 %d, separate chains %d\n", seen.valued,
              seen.withLoop, seen.fourSides, seen.withEmptyArm, seen.withSeparate);
}

}  // namespace
}  // namespace lattiko
