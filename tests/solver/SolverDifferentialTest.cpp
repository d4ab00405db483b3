#include <gtest/gtest.h>

#include <random>

#include "solver/PlainMinimax.h"
#include "solver/Solver.h"
#include "solver/SolverTestSupport.h"
#include "support/TestGame.h"

namespace lattiko {
namespace {

using Board = testing::BoardSize;

// Above any number of lines the solver takes: no child is looked up.
constexpr int kMaxLookUpFrom = 65;

// Boards of every shape the solver treats differently: squares (eight
// symmetries), oblongs (four), single rows (boxes with three edge sides),
// and boards of more than 64 lines (the undrawn lines numbered afresh).
constexpr Board kBoards[] = {{1, 1}, {2, 1}, {1, 3}, {2, 2}, {3, 2}, {3, 3}, {4, 3},
                             {4, 4}, {5, 5}, {6, 1}, {7, 6}, {9, 4}};

// One random position of the board with `undrawn` lines left (fewer when the
// board has fewer), solved both ways.
void CheckRandomPosition(solver::Solver& solver, std::mt19937& dice, int undrawn, int threads,
                         int lookUpChildrenFrom = solver::SolveLimits{}.lookUpChildrenFrom,
                         int deferFrom = solver::SolveLimits{}.deferFrom,
                         int deferPlies = solver::SolveLimits{}.deferPlies) {
  const Board& b = kBoards[dice() % std::size(kBoards)];
  testing::TestGame t(800, 600);
  testing::DrawRandomPosition(t.headless, b, undrawn, dice);
  const GameState& s = t.g();
  SCOPED_TRACE(testing::PositionName(s, b));
  const testing::PlainResult plain = testing::PlainMinimax(s);
  solver::SolveLimits limits;
  limits.threads = threads;
  limits.lookUpChildrenFrom = lookUpChildrenFrom;
  limits.deferFrom = deferFrom;
  limits.deferPlies = deferPlies;
  const solver::SolveResult r = solver.Solve(s, limits);
  ASSERT_TRUE(r.solved);
  EXPECT_EQ(r.value, plain.value);
  EXPECT_EQ(r.bestLines, plain.bestLines);
}

// Unoptimised (the sanitizers' build) the plain minimax takes minutes over
// ten lines: there the rounds stop at eight.
#ifdef NDEBUG
constexpr unsigned kMostLines = 10;
#else
constexpr unsigned kMostLines = 8;
#endif

TEST(SolverDifferentialTest, UpToTenLinesLeft) {
  std::mt19937 dice(2026);
  solver::Solver solver(std::size_t{1} << 20);
  for (int round = 0; round < 300 && !HasFailure(); ++round) {
    CheckRandomPosition(solver, dice, 1 + static_cast<int>(dice() % kMostLines), round % 4 == 0 ? 3 : 1);
  }
}

// Large positions ask the table about every line's position before
// searching any, sacrifices included: here it is asked at every depth, so
// that small positions check what those answers settle.
TEST(SolverDifferentialTest, LookingUpEveryChildChangesNoValue) {
  std::mt19937 dice(2027);
  solver::Solver solver(std::size_t{1} << 20);
  for (int round = 0; round < 300 && !HasFailure(); ++round) {
    CheckRandomPosition(solver, dice, 1 + static_cast<int>(dice() % kMostLines), round % 4 == 0 ? 3 : 1, 0);
  }
}

// Beside other threads a search puts off the lines whose positions they
// are searching: here at every depth, on four threads, so that the lines
// put off are checked to be searched all the same.
TEST(SolverDifferentialTest, LinesPutOffForOtherThreadsChangeNoValue) {
  std::mt19937 dice(2028);
  solver::Solver solver(std::size_t{1} << 20);
  for (int round = 0; round < 300 && !HasFailure(); ++round) {
    CheckRandomPosition(solver, dice, 1 + static_cast<int>(dice() % kMostLines), 4, round % 2 == 0 ? 0 : 14, 0,
                        solver::kMaxSolverLines);
  }
}

// A 4 x 3 board with two chains to take, and a closed chain of five that
// whoever moves after them must open: a ring of four at the top left,
// opened at one place, two boxes down the right edge, and the five from
// the top of the third column round to the bottom left corner. Taking all
// six leaves the mover to open the five (6 - 5 = 1); handing over the two
// boxes does best (4 - 2 + 5 = 7), handing over the ring less well
// (2 - 4 + 5 = 3). Turned upside down, the two chains are found in the
// other order.
TEST(SolverDifferentialTest, HandsOverTheSmallerChainLeftLast) {
  enum Side { kTop, kBottom, kLeft, kRight };
  struct Open {
    int row, column;
    Side side;
  };
  constexpr Open kOpen[] = {{0, 0, kRight},  {0, 0, kBottom}, {0, 1, kBottom}, {0, 3, kBottom},
                            {1, 3, kRight},  {0, 2, kTop},    {0, 2, kBottom}, {1, 2, kBottom},
                            {2, 2, kLeft},   {2, 1, kLeft},   {2, 0, kLeft}};
  for (const bool upsideDown : {false, true}) {
    SCOPED_TRACE(upsideDown ? "upside down" : "as drawn");
    testing::TestGame t(800, 600);
    t.headless.NewGrid(4, 3);
    GameState& s = t.g();
    std::vector<bool> open(static_cast<size_t>(s.LineCount) + 1, false);
    for (const Open& o : kOpen) {
      const int row = upsideDown ? 2 - o.row : o.row;
      const Side side = !upsideDown || o.side == kLeft || o.side == kRight ? o.side : o.side == kTop ? kBottom : kTop;
      const BoxRecord& box = s.BoxTable[static_cast<size_t>(row * 4 + o.column + 1)];
      open[static_cast<size_t>(box.Sides()[static_cast<size_t>(side)])] = true;
    }
    for (int line = 1; line <= s.LineCount; ++line) {
      if (!open[static_cast<size_t>(line)]) testing::DrawForTest(s, line, 1);
    }
    s.CurrentPlayer = 1;
    EXPECT_EQ(solver::Solver(std::size_t{1} << 20).Solve(s, {}).value, 7);
  }
}

// Past a dozen lines the plain minimax takes too long, but the solver
// without look-ups of the children is checked against it above: positions
// of 18 to 25 lines, mostly in chains, are solved with every child looked
// up and with none, which must agree. Long sacrifices are looked up by the
// board their chain leaves, which small positions seldom have in the table.
TEST(SolverDifferentialTest, LookingUpLongSacrificesChangesNoValue) {
  constexpr Board kLarger[] = {{4, 3}, {4, 4}, {5, 4}, {5, 5}};
#ifdef NDEBUG
  constexpr int kRounds = 150;
#else
  constexpr int kRounds = 20;
#endif
  std::mt19937 dice(2029);
  solver::Solver withLookUps(std::size_t{1} << 20), without(std::size_t{1} << 20);
  for (int round = 0; round < kRounds && !HasFailure(); ++round) {
    const Board& b = kLarger[dice() % std::size(kLarger)];
    testing::TestGame t(800, 600);
    testing::DrawRandomLines(t.headless, b.across, b.down, 18 + static_cast<int>(dice() % 8), dice, true);
    const GameState& s = t.g();
    SCOPED_TRACE(testing::PositionName(s, b));
    solver::SolveLimits limits;
    limits.bestLines = solver::SolveLimits::BestLines::None;
    limits.lookUpChildrenFrom = kMaxLookUpFrom;
    const solver::SolveResult plain = without.Solve(s, limits);
    limits.lookUpChildrenFrom = 0;
    const solver::SolveResult r = withLookUps.Solve(s, limits);
    ASSERT_TRUE(plain.solved && r.solved);
    EXPECT_EQ(r.value, plain.value);
  }
}

// Every order of twelve lines is about 1.3e9 moves for the plain minimax:
// seconds in optimised code, far too long unoptimised.
TEST(SolverDifferentialTest, ElevenAndTwelveLinesLeft) {
#ifndef NDEBUG
  GTEST_SKIP() << "the plain minimax needs optimised code for eleven and twelve lines";
#endif
  std::mt19937 dice(12);
  solver::Solver solver(std::size_t{1} << 20);
  CheckRandomPosition(solver, dice, 11, 1);
  CheckRandomPosition(solver, dice, 12, 2);
  CheckRandomPosition(solver, dice, 11, 1, 0);
  CheckRandomPosition(solver, dice, 12, 1, 0);
}

}  // namespace
}  // namespace lattiko
