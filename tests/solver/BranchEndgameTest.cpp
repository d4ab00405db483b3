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

// What kinds of strings the positions valued had.
struct Seen {
  int valued = 0, twoBranches = 0, between = 0, loopAtThree = 0, loopAtFour = 0, emptyArm = 0, separate = 0;
};

void Tally(const solver::SolverPosition& p, Seen& seen) {
  ++seen.valued;
  if (p.BranchCount() == 2) ++seen.twoBranches;
  bool between = false, loopAtThree = false, loopAtFour = false, emptyArm = false;
  std::vector<bool> reached(static_cast<size_t>(p.CoinCount()), false);
  for (int branch = 0; branch < p.CoinCount(); ++branch) {
    if (p.Degree(branch) < 3) continue;
    for (const std::uint8_t side : p.CoinLines(branch)) {
      if (side == solver::SolverPosition::kNoLine || p.IsDrawn(side)) continue;
      int from = branch, line = side, length = 0;
      for (;;) {
        const int next = p.OtherEnd(line, from);
        if (next == solver::kGround) {
          emptyArm = emptyArm || length == 0;
          break;
        }
        if (p.Degree(next) >= 3) {
          between = between || next != branch;
          loopAtThree = loopAtThree || (next == branch && p.Degree(branch) == 3);
          loopAtFour = loopAtFour || (next == branch && p.Degree(branch) == 4);
          break;
        }
        reached[static_cast<size_t>(next)] = true;
        ++length;
        line = p.OtherSide(next, line);
        from = next;
      }
    }
  }
  bool separate = false;
  for (int c = 0; c < p.CoinCount(); ++c) separate = separate || (p.Degree(c) == 2 && !reached[static_cast<size_t>(c)]);
  seen.between += between ? 1 : 0;
  seen.loopAtThree += loopAtThree ? 1 : 0;
  seen.loopAtFour += loopAtFour ? 1 : 0;
  seen.emptyArm += emptyArm ? 1 : 0;
  seen.separate += separate ? 1 : 0;
}

// Random positions of small boards, chains left or lines scattered; each
// one with one or two branches is valued by BranchEndgame and by the plain
// minimax, which follows every order of the lines.
TEST(BranchEndgameTest, ValuesAsThePlainMinimax) {
  constexpr Board kBoards[] = {{2, 2}, {3, 2}, {2, 3}, {3, 3}, {4, 2}, {1, 4}, {4, 4}};
  std::mt19937 dice(30);
  Seen seen;
  for (int round = 0; round < 100000 && seen.valued < 1500 && !HasFailure(); ++round) {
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
  std::printf("valued %d: two branches %d, strings between them %d, loops at a branch of three %d, of four %d, "
              "arms of 0 %d, separate chains %d\n",
              seen.valued, seen.twoBranches, seen.between, seen.loopAtThree, seen.loopAtFour, seen.emptyArm,
              seen.separate);
  EXPECT_GE(seen.valued, 1500);
  EXPECT_GE(seen.twoBranches, 200);
  EXPECT_GE(seen.between, 200);
  EXPECT_GE(seen.loopAtThree, 10);
  EXPECT_GE(seen.loopAtFour, 5);
  EXPECT_GE(seen.emptyArm, 200);
  EXPECT_GE(seen.separate, 200);
}

// A loop of three boxes through a branch of three sides (a 2 x 2 block open
// inside, its top right box open to the right) whose third side leads to a
// second branch: taking the loop goes on through the first branch and
// costs the second one a side. Random positions seldom have both.
TEST(BranchEndgameTest, LoopThroughABranchIntoAnother) {
  enum Side { kTop, kBottom, kLeft, kRight };
  struct Open {
    int row, column;
    Side side;
  };
  struct Case {
    int across, down;
    std::vector<Open> open;
  };
  const Open kBlock[] = {{0, 0, kRight}, {0, 0, kBottom}, {1, 1, kTop}, {1, 1, kLeft}};
  const Case kCases[] = {
      // The second branch in the corner, its two edge sides open.
      {3, 2, {{0, 1, kRight}, {0, 2, kTop}, {0, 2, kRight}}},
      // The second branch with an arm of one box to the edge beside it.
      {4, 2, {{0, 1, kRight}, {0, 2, kTop}, {0, 2, kRight}, {0, 3, kTop}}},
      // The second branch with four sides, one an arm of one box down the
      // edge.
      {3, 3, {{0, 1, kRight}, {0, 2, kTop}, {0, 2, kRight}, {0, 2, kBottom}, {1, 2, kRight}}},
      // The second branch with an arm of three down the right edge.
      {4, 3, {{0, 1, kRight}, {0, 2, kTop}, {0, 2, kRight}, {0, 3, kBottom}, {1, 3, kBottom}, {2, 3, kRight}}},
      // The same with the arm's last box open to the left instead.
      {4, 3, {{0, 1, kRight}, {0, 2, kTop}, {0, 2, kRight}, {0, 3, kBottom}, {1, 3, kBottom}, {2, 3, kLeft},
              {2, 2, kBottom}}},
      // Two such blocks, a box between them: the second branch is the
      // first one's mirror image.
      {5, 2, {{0, 1, kRight}, {0, 2, kRight}, {0, 3, kBottom}, {0, 4, kBottom}, {1, 3, kRight}, {0, 3, kRight}}},
  };
  for (const Case& c : kCases) {
    testing::TestGame t(800, 600);
    t.headless.NewGrid(c.across, c.down);
    GameState& s = t.g();
    std::vector<bool> open(static_cast<size_t>(s.LineCount) + 1, false);
    auto openSide = [&](const Open& o) {
      const BoxRecord& box = s.BoxTable[static_cast<size_t>(o.row * c.across + o.column + 1)];
      open[static_cast<size_t>(box.Sides()[static_cast<size_t>(o.side)])] = true;
    };
    for (const Open& o : kBlock) openSide(o);
    for (const Open& o : c.open) openSide(o);
    for (int line = 1; line <= s.LineCount; ++line) {
      if (!open[static_cast<size_t>(line)]) testing::DrawForTest(s, line, 1);
    }
    s.CurrentPlayer = 1;
    SCOPED_TRACE(testing::PositionName(s, {c.across, c.down}));
    const std::optional<solver::SolverPosition> p = solver::SolverPosition::FromGame(s);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->BranchCount(), 2);
    solver::SimpleEndgame simple;
    solver::BranchEndgame endgame(simple);
    int value = 0;
    ASSERT_TRUE(endgame.Value(*p, value));
    EXPECT_EQ(value, testing::PlainMinimax(s).value);
  }
}

}  // namespace
}  // namespace lattiko
