#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "solver/CaptureRules.h"
#include "solver/ChainEvaluation.h"
#include "solver/Sacrifices.h"
#include "solver/Solver.h"
#include "solver/SolverTestSupport.h"
#include "solver/WideRules.h"
#include "solver/WideSearch.h"
#include "support/TestGame.h"

namespace lattiko {
namespace {

using Board = testing::BoardSize;
using solver::WidePosition;

// Squares and oblongs, a single row and column, boards of more undrawn
// lines than the exact solver takes and one of the most the wide one takes.
constexpr Board kBoards[] = {{6, 6}, {8, 8}, {9, 5}, {1, 40}, {30, 1}, {3, 3}, {11, 5}};

int BoxesWithSides(const GameState& s, int sides, bool orFewer = false) {
  int n = 0;
  for (int b = 1; b <= s.BoxCount; ++b) {
    const int d = s.BoxTable[static_cast<size_t>(b)].BoxSides;
    n += d == sides || (orFewer && d < sides) ? 1 : 0;
  }
  return n;
}

// The wide position says what the game's tables say: each box's undrawn
// sides, the boxes left, those that can be taken, those with fewer than two
// sides drawn, the safe lines, and a hash that is the position's whatever
// the order its lines were drawn in.
void ExpectSameAsTheGame(const WidePosition& p, const GameState& s) {
  ASSERT_EQ(p.UndrawnCount(), s.LineCount - s.LinesDrawn);
  EXPECT_EQ(p.Remaining(), s.BoxCount - BoxesWithSides(s, 4));
  EXPECT_EQ(p.CapturableCount(), BoxesWithSides(s, 3));
  EXPECT_EQ(p.BranchCount(), BoxesWithSides(s, 1, true));
  for (int coin = 0; coin < p.CoinCount(); ++coin) {
    EXPECT_EQ(p.Degree(coin), 4 - s.BoxTable[static_cast<size_t>(p.GameBox(coin))].BoxSides) << "coin " << coin;
  }
  for (int line = 0; line < p.LineCount(); ++line) {
    const LineRecord& l = s.LineTable[static_cast<size_t>(p.GameLine(line))];
    ASSERT_EQ(p.IsDrawn(line), l.LineDrawn != 0) << "line " << p.GameLine(line);
    if (p.IsDrawn(line)) continue;
    bool safe = true;
    for (const int box : {l.LineBoxAboveLeft, l.LineBoxBelowRight}) {
      if (box != 0 && s.BoxTable[static_cast<size_t>(box)].BoxSides >= 2) safe = false;
    }
    EXPECT_EQ(p.IsSafe(line), safe) << "line " << p.GameLine(line);
  }
  const std::optional<WidePosition> fresh = WidePosition::FromGame(s);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(p.Hash(), fresh->Hash());
}

// Random positions played out to the end, line by line, in the game and in
// the wide position side by side, then taken back.
TEST(WidePositionTest, PlaysAsTheGameDoes) {
  std::mt19937 dice(3030);
  for (int round = 0; round < 40 && !HasFailure(); ++round) {
    const Board& b = kBoards[static_cast<size_t>(round) % std::size(kBoards)];
    testing::TestGame t(800, 600);
    const int lines = (b.down + 1) * b.across + (b.across + 1) * b.down;
    testing::DrawRandomPosition(t.headless, b, std::min(lines, 20 + static_cast<int>(dice() % 240)), dice);
    GameState& s = t.g();
    SCOPED_TRACE(testing::PositionName(s, b));
    std::optional<WidePosition> made = WidePosition::FromGame(s);
    ASSERT_TRUE(made);
    WidePosition& p = *made;
    const WidePosition start = p;
    ExpectSameAsTheGame(p, s);
    std::vector<int> order;
    for (int line = 0; line < p.LineCount(); ++line) order.push_back(line);
    std::shuffle(order.begin(), order.end(), dice);
    for (const int line : order) {
      const int taken = p.Play(line);
      ASSERT_EQ(taken, testing::DrawForTest(s, p.GameLine(line), 1)) << "line " << p.GameLine(line);
      ExpectSameAsTheGame(p, s);
      if (HasFailure()) return;
    }
    EXPECT_EQ(p.Remaining(), 0);
    for (auto it = order.rbegin(); it != order.rend(); ++it) p.Undo(*it);
    EXPECT_EQ(p.Hash(), start.Hash());
    EXPECT_EQ(p.Remaining(), start.Remaining());
    EXPECT_EQ(p.BranchCount(), start.BranchCount());
    for (int coin = 0; coin < p.CoinCount(); ++coin) EXPECT_EQ(p.Degree(coin), start.Degree(coin));
  }
}

// More undrawn lines than the wide search takes: no position.
TEST(WidePositionTest, RefusesMoreThanItsLines) {
  testing::TestGame t(800, 600);
  std::mt19937 dice(6060);
  testing::DrawRandomLines(t.headless, 12, 11, 257, dice);  // of 287 lines
  EXPECT_FALSE(WidePosition::FromGame(t.g()));
  testing::DrawRandomLines(t.headless, 12, 11, 256, dice);
  EXPECT_TRUE(WidePosition::FromGame(t.g()));
}

// The lines of a solver's line set, by the game's numbers.
std::set<int> GameLines(const solver::SolverPosition& p, solver::LineSet lines) {
  std::set<int> out;
  for (int i = 0; i < p.LineCount(); ++i) {
    if ((lines & solver::Bit(i)) != 0) out.insert(p.Line(i).gameLine);
  }
  return out;
}

// Where the exact solver takes a position too, the wide rules find the same
// capture choices, the same sacrifices to leave out and the same estimate.
// On boards of more than 64 lines both number the undrawn lines and their
// boxes in the same order, so even their first choices agree.
TEST(WideRulesTest, AgreeWithTheSolversRules) {
  std::mt19937 dice(4040);
  constexpr Board kSmall[] = {{6, 6}, {8, 8}, {7, 6}, {9, 4}, {2, 20}};
  int captures = 0, quiet = 0;
  solver::SimpleEndgame endgame, wideEndgame;
  for (int round = 0; round < 1500 && !HasFailure(); ++round) {
    const Board& b = kSmall[static_cast<size_t>(round) % std::size(kSmall)];
    testing::TestGame t(800, 600);
    // Every other position with the lines that give no box a third side
    // drawn first: mostly no box to take.
    testing::DrawRandomLines(t.headless, b.across, b.down, 2 + static_cast<int>(dice() % 60), dice, round % 2 == 0);
    const GameState& s = t.g();
    SCOPED_TRACE(testing::PositionName(s, b));
    std::optional<solver::SolverPosition> narrow = solver::SolverPosition::FromGame(s);
    std::optional<WidePosition> wide = WidePosition::FromGame(s);
    ASSERT_TRUE(narrow && wide);
    const auto gameLine = [&](int line) { return narrow->Line(line).gameLine; };
    if (narrow->CapturableCount() > 0) {
      ++captures;
      solver::CaptureChoices n;
      solver::WideCaptureChoices w;
      solver::FindCaptureChoices(*narrow, n);
      solver::FindWideCaptureChoices(*wide, w);
      EXPECT_EQ(w.assured, n.assured);
      ASSERT_EQ(w.runLength, n.runLength);
      for (int i = 0; i < n.runLength; ++i) EXPECT_EQ(wide->GameLine(w.run[static_cast<size_t>(i)]), gameLine(n.run[i]));
      ASSERT_EQ(w.decisionCount, n.decisionCount);
      for (int i = 0; i < n.decisionCount; ++i) {
        EXPECT_EQ(wide->GameLine(w.decisions[static_cast<size_t>(i)].take), gameLine(n.decisions[i].take));
        EXPECT_EQ(wide->GameLine(w.decisions[static_cast<size_t>(i)].decline), gameLine(n.decisions[i].decline));
      }
    } else if (narrow->Remaining() > 0) {
      ++quiet;
      std::set<int> wideRedundant;
      solver::RedundantWideSacrifices(*wide).ForEach([&](int line) { wideRedundant.insert(wide->GameLine(line)); });
      EXPECT_EQ(wideRedundant, GameLines(*narrow, solver::RedundantSacrifices(*narrow)));
      EXPECT_EQ(solver::EstimateWideValue(*wide, wideEndgame, 1, false), solver::EstimateValue(*narrow, endgame));
    }
  }
  EXPECT_GT(captures, 50);
  EXPECT_GT(quiet, 30);
}

// Draws the open side of each box with three sides, as long as there is one.
void TakeEveryBox(GameState& s) {
  for (bool again = true; again;) {
    again = false;
    for (int b = 1; b <= s.BoxCount; ++b) {
      const BoxRecord& box = s.BoxTable[static_cast<size_t>(b)];
      if (box.BoxSides != 3) continue;
      for (const int line : box.Sides()) {
        if (s.LineTable[static_cast<size_t>(line)].LineDrawn == 0) testing::DrawForTest(s, line, s.CurrentPlayer);
      }
      again = true;
    }
  }
}

// The boxes of a string of chain and ring codes.
int BoxesOf(const std::string& codes) {
  int boxes = 0;
  for (const char c : codes) {
    const int code = static_cast<unsigned char>(c);
    boxes += code >= solver::SimpleEndgame::kRing ? code - solver::SimpleEndgame::kRing : code;
  }
  return boxes;
}

// A box of four undrawn sides in the middle of a 3 x 3 board, each side
// leading through one box to the edge, the corners taken: the stretches
// come apart as two single boxes opened first, then a chain of three
// through the middle.
TEST(WideRulesTest, SplitsAJunctionIntoItsStretches) {
  testing::TestGame t(800, 600);
  t.NewGrid(3, 3);
  t.DrawLines({1, 3, 4, 6, 7, 9, 10, 12, 13, 15, 16, 18, 19, 21, 22, 24});
  const std::optional<WidePosition> p = WidePosition::FromGame(t.g());
  ASSERT_TRUE(p);
  ASSERT_EQ(p->Remaining(), 5);
  EXPECT_EQ(solver::WideComponents(*p), std::string{5});
  EXPECT_EQ(solver::WideChains(*p), (std::string{1, 1, 3}));
}

// Where no line is safe, the chains keep every box left, and on a board
// without junctions they are its groups.
TEST(WideRulesTest, ChainsKeepEveryBox) {
  std::mt19937 dice(7070);
  int split = 0;
  for (int round = 0; round < 300 && !HasFailure(); ++round) {
    const Board& b = kBoards[static_cast<size_t>(round) % std::size(kBoards)];
    testing::TestGame t(800, 600);
    const int lines = (b.down + 1) * b.across + (b.across + 1) * b.down;
    testing::DrawRandomLines(t.headless, b.across, b.down, static_cast<int>(dice() % static_cast<unsigned>(lines)),
                             dice, true);
    TakeEveryBox(t.g());
    SCOPED_TRACE(testing::PositionName(t.g(), b));
    const std::optional<WidePosition> p = WidePosition::FromGame(t.g());
    ASSERT_TRUE(p);
    bool safe = false;
    for (int line = 0; line < p->LineCount(); ++line) safe = safe || p->IsSafe(line);
    if (safe) continue;
    const std::string chains = solver::WideChains(*p);
    EXPECT_EQ(BoxesOf(chains), p->Remaining());
    if (p->BranchCount() == 0) {
      EXPECT_EQ(chains, solver::WideComponents(*p));
    } else {
      ++split;
    }
  }
  EXPECT_GT(split, 10);
}

// With time to search every line to the end, the wide search is exact:
// its value is the solver's and its line one of the solver's best. Returns
// whether it searched (a single line worth trying is answered at once).
bool ExpectExact(solver::WideSearch& search, solver::Solver& solver, const GameState& s) {
  const std::optional<WidePosition> wide = WidePosition::FromGame(s);
  EXPECT_TRUE(wide);
  if (!wide || wide->Remaining() == 0) return false;
  solver::SolveLimits limits;
  limits.bestLines = solver::SolveLimits::BestLines::All;
  const solver::SolveResult exact = solver.Solve(s, limits);
  EXPECT_TRUE(exact.solved);
  const solver::WideSearch::Choice choice =
      search.Choose(*wide, -1, std::chrono::steady_clock::now() + std::chrono::seconds(30));
  EXPECT_GE(choice.line, 0);
  if (choice.line < 0) return false;
  const int line = wide->GameLine(choice.line);
  EXPECT_NE(std::find(exact.bestLines.begin(), exact.bestLines.end(), line), exact.bestLines.end())
      << "line " << line;
  if (choice.depth == 0) return false;
  EXPECT_EQ(choice.depth, wide->UndrawnCount());
  EXPECT_EQ(choice.score, exact.value);
  return true;
}

TEST(WideSearchTest, SearchedToTheEndIsExact) {
  solver::Solver solver(std::size_t{16} << 20);
  solver::WideSearch search(3);
  {
    // No safe line, and a box of four undrawn sides (SplitsAJunction...).
    testing::TestGame t(800, 600);
    t.NewGrid(3, 3);
    t.DrawLines({1, 3, 4, 6, 7, 9, 10, 12, 13, 15, 16, 18, 19, 21, 22, 24});
    SCOPED_TRACE("junction 3 x 3");
    EXPECT_TRUE(ExpectExact(search, solver, t.g()));
  }
  std::mt19937 dice(5050);
  constexpr Board kSmall[] = {{3, 3}, {4, 3}, {5, 5}, {8, 8}, {2, 6}};
  int compared = 0;
  for (int round = 0; round < 300 && !HasFailure(); ++round) {
    const Board& b = kSmall[static_cast<size_t>(round) % std::size(kSmall)];
    testing::TestGame t(800, 600);
    // Chains left, or lines scattered; two in three with their boxes taken:
    // mostly lines to choose from.
    testing::DrawRandomLines(t.headless, b.across, b.down, 6 + static_cast<int>(dice() % 14), dice, round % 3 != 1);
    if (round % 3 != 2) TakeEveryBox(t.g());
    SCOPED_TRACE(testing::PositionName(t.g(), b));
    if (ExpectExact(search, solver, t.g())) ++compared;
  }
  EXPECT_GT(compared, 40);
}

}  // namespace
}  // namespace lattiko
