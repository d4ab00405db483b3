#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "solver/PlainMinimax.h"
#include "solver/Sacrifices.h"
#include "solver/SolverPosition.h"
#include "solver/SolverTestSupport.h"
#include "support/TestGame.h"

namespace lattiko {
namespace {

using Board = testing::BoardSize;

// Whether line lies in a ring: every box reached along undrawn lines has
// two sides drawn, and none of those lines reaches the edge.
bool IsRing(const solver::SolverPosition& p, int line) {
  std::vector<int> todo{p.Line(line).ends[0] != solver::kGround ? p.Line(line).ends[0] : p.Line(line).ends[1]};
  std::vector<bool> seen(static_cast<size_t>(p.CoinCount()), false);
  while (!todo.empty()) {
    const int coin = todo.back();
    todo.pop_back();
    if (coin == solver::kGround || p.Degree(coin) != 2) return false;
    if (seen[static_cast<size_t>(coin)]) continue;
    seen[static_cast<size_t>(coin)] = true;
    for (solver::LineSet sides = p.CoinSides(coin) & p.Undrawn(); sides != 0; sides &= sides - 1) {
      todo.push_back(p.OtherEnd(std::countr_zero(sides), coin));
    }
  }
  return true;
}

// Checks every bound of the position against the plain minimax and counts
// those reached.
void CheckBounds(const GameState& s, int& reachedChains, int& reachedRings) {
  const std::optional<solver::SolverPosition> p = solver::SolverPosition::FromGame(s);
  ASSERT_TRUE(p);
  if (p->CapturableCount() > 0) return;
  solver::SacrificeSizes sizes;
  solver::RedundantSacrifices(*p, &sizes);
  if (sizes.bounded == 0) return;
  const testing::PlainResult plain = testing::PlainMinimax(s);
  const std::map<int, int> values(plain.lineValues.begin(), plain.lineValues.end());
  for (solver::LineSet lines = sizes.bounded; lines != 0; lines &= lines - 1) {
    const int line = std::countr_zero(lines);
    const int gameLine = p->Line(line).gameLine;
    const int value = values.at(gameLine);
    EXPECT_LE(value, sizes.atMost[line]) << "line " << gameLine;
    if (value == sizes.atMost[line]) ++(IsRing(*p, line) ? reachedRings : reachedChains);
    // The board with the whole chain drawn, and what the sacrifice nets
    // from bounds on its value, exact or not.
    GameState left = s;
    for (solver::LineSet chain = sizes.chain[line]; chain != 0; chain &= chain - 1) {
      testing::DrawForTest(left, p->Line(std::countr_zero(chain)).gameLine, 1);
    }
    const int v = testing::PlainMinimax(left).value;
    const int decided = (sizes.rings & solver::Bit(line)) != 0 ? 4 : 2;
    const solver::Bounds exact = solver::LongSacrificeBounds(-sizes.atMost[line], decided, v, v);
    EXPECT_EQ(exact.lower, value) << "line " << gameLine;
    EXPECT_EQ(exact.upper, value) << "line " << gameLine;
    for (int below = 0; below <= 3; ++below) {
      for (int above = 0; above <= 3; ++above) {
        const solver::Bounds b = solver::LongSacrificeBounds(-sizes.atMost[line], decided, v - below, v + above);
        EXPECT_LE(b.lower, value) << "line " << gameLine << ", v in [" << v - below << ", " << v + above << "]";
        EXPECT_GE(b.upper, value) << "line " << gameLine << ", v in [" << v - below << ", " << v + above << "]";
      }
    }
  }
}

// The search takes a sacrifice that cannot net more than alpha as failed
// without searching it, and bounds what it nets by what the table knows of
// the board its chain leaves. Every such bound must hold, and each kind must
// be reached somewhere, or a bound set too low would pass unnoticed: here
// they are checked against the plain minimax on random positions whose
// boxes are mostly in chains, and on a ring of four beside a chain of
// four, where opening the ring nets 0 (4 - 4): the opponent takes the
// ring and opens the chain, or hands four over and takes the chain.
TEST(SacrificeBounds, HoldOnEveryLineAndAreReached) {
  int reachedChains = 0, reachedRings = 0;
  {
    enum Side { kTop, kBottom, kLeft, kRight };
    struct Open {
      int row, column;
      Side side;
    };
    // The ring on the left half of a 4 x 2 board, the chain on the right
    // from the top edge round to the bottom edge.
    constexpr Open kOpen[] = {{0, 0, kRight}, {0, 0, kBottom}, {1, 1, kTop}, {1, 1, kLeft},
                              {0, 2, kTop},   {0, 2, kRight},  {0, 3, kBottom}, {1, 3, kLeft},
                              {1, 2, kBottom}};
    testing::TestGame t(800, 600);
    t.headless.NewGrid(4, 2);
    GameState& s = t.g();
    std::vector<bool> open(static_cast<size_t>(s.LineCount) + 1, false);
    for (const Open& o : kOpen) {
      const BoxRecord& box = s.BoxTable[static_cast<size_t>(o.row * 4 + o.column + 1)];
      open[static_cast<size_t>(box.Sides()[static_cast<size_t>(o.side)])] = true;
    }
    for (int line = 1; line <= s.LineCount; ++line) {
      if (!open[static_cast<size_t>(line)]) testing::DrawForTest(s, line, 1);
    }
    s.CurrentPlayer = 1;
    SCOPED_TRACE("a ring of four beside a chain of four");
    CheckBounds(s, reachedChains, reachedRings);
    EXPECT_EQ(reachedRings, 1);
  }
  constexpr Board kBoards[] = {{2, 2}, {3, 2}, {3, 3}, {4, 2}, {4, 3}};
#ifdef NDEBUG
  constexpr int kMostLines = 11;
#else
  constexpr int kMostLines = 8;
#endif
  std::mt19937 dice(30);
  for (int round = 0; round < 400 && !HasFailure(); ++round) {
    const Board& b = kBoards[dice() % std::size(kBoards)];
    testing::TestGame t(800, 600);
    const int undrawn = 4 + static_cast<int>(dice() % (kMostLines - 3));
    testing::DrawRandomLines(t.headless, b.across, b.down, undrawn, dice, true);
    SCOPED_TRACE(testing::PositionName(t.g(), b));
    CheckBounds(t.g(), reachedChains, reachedRings);
  }
  EXPECT_GT(reachedChains, 0);
}

// The lines with which the opponent must take every box a line gives away,
// found box by box: none when the box's other side leads on to a box with
// two sides drawn, which the opponent may leave.
std::vector<int> TakesOneByOne(const solver::SolverPosition& p, int line) {
  std::vector<int> takes;
  for (const std::uint8_t box : p.Line(line).ends) {
    if (box == solver::kGround || p.Degree(box) != 2) continue;
    const int take = p.OtherSide(box, line);
    const int next = p.OtherEnd(take, box);
    if (next != solver::kGround && p.Degree(next) == 2) return {};
    takes.push_back(take);
  }
  std::sort(takes.begin(), takes.end());
  return takes;
}

// The search draws the takes the walk along the chains found for a line
// instead of looking for them: they must be those of every line tried
// that gives boxes away, and no line tried may be missing.
TEST(SacrificeBounds, ForcedTakesAreThoseOfEachLineTried) {
  constexpr Board kBoards[] = {{2, 2}, {3, 2}, {3, 3}, {4, 3}, {5, 5}};
  std::mt19937 dice(31);
  int forcedOnes = 0, forcedTwos = 0;
  for (int round = 0; round < 400 && !HasFailure(); ++round) {
    const Board& b = kBoards[dice() % std::size(kBoards)];
    testing::TestGame t(800, 600);
    const int lines = 2 * b.across * b.down + b.across + b.down;
    const int undrawn = 2 + static_cast<int>(dice() % static_cast<unsigned>(lines - 2));
    testing::DrawRandomLines(t.headless, b.across, b.down, undrawn, dice, true);
    SCOPED_TRACE(testing::PositionName(t.g(), b));
    const std::optional<solver::SolverPosition> p = solver::SolverPosition::FromGame(t.g());
    if (!p || p->CapturableCount() > 0) continue;
    solver::SacrificeSizes sizes;
    const solver::LineSet tried = p->Undrawn() & ~solver::RedundantSacrifices(*p, &sizes);
    for (solver::LineSet rest = tried; rest != 0; rest &= rest - 1) {
      const int line = std::countr_zero(rest);
      const std::vector<int> expected = TakesOneByOne(*p, line);
      std::vector<int> found;
      if ((sizes.forced & solver::Bit(line)) != 0) {
        for (const std::uint8_t take : sizes.takes[line]) {
          if (take != solver::kNoTake) found.push_back(take);
        }
        EXPECT_FALSE(found.empty()) << "line " << p->Line(line).gameLine;
      }
      std::sort(found.begin(), found.end());
      EXPECT_EQ(found, expected) << "line " << p->Line(line).gameLine;
      if (!expected.empty()) ++(expected.size() == 1 ? forcedOnes : forcedTwos);
    }
  }
  EXPECT_GT(forcedOnes, 0);
  EXPECT_GT(forcedTwos, 0);
}

}  // namespace
}  // namespace lattiko
