#include <gtest/gtest.h>

#include <vector>

#include "solver/Solver.h"
#include "solver/SolverTestSupport.h"
#include "support/TestGame.h"

namespace lattiko {
namespace {

struct SignaturePosition {
  int across, down;
  int value;               // for the player to move
  std::vector<int> lines;  // drawn in this order
};

// Positions with 34 lines undrawn from six whole 5 x 5 games between the
// computer levels and the expert, and the empty 3 x 3 and 2 x 3 boards.
const SignaturePosition kPositions[] = {
    {5, 5, 0, {34, 40, 56, 41, 27, 46, 30, 22, 45, 35, 1, 12, 13, 33, 23, 42, 5, 53, 60, 6, 59, 17, 24, 4, 14, 54}},
    {5, 5, 1, {9, 40, 55, 39, 54, 8, 46, 1, 17, 24, 57, 16, 59, 47, 6, 38, 7, 35, 37, 30, 28, 45, 18, 5, 53, 15}},
    {5, 5, 16, {42, 8, 38, 40, 28, 18, 14, 2, 50, 41, 52, 57, 31, 33, 32, 37, 21, 59, 1, 26, 35, 27, 17, 48, 44, 4}},
    {5, 5, -3, {9, 8, 2, 11, 60, 29, 14, 3, 10, 24, 38, 51, 23, 30, 54, 32, 18, 28, 59, 34, 21, 48, 35, 27, 58, 13}},
    {5, 5, -9, {7, 9, 25, 10, 43, 29, 11, 2, 8, 24, 17, 18, 49, 33, 6, 4, 47, 35, 40, 28, 5, 22, 34, 53, 30, 1}},
    {5, 5, -6, {9, 14, 8, 20, 29, 55, 54, 31, 41, 40, 56, 6, 10, 30, 58, 44, 32, 27, 22, 45, 49, 43, 48, 4, 21, 16}},
    {3, 3, -3, {}},
    {2, 3, -2, {}},
};

// The positions the solver searches for these, on one thread with a table
// of 16 MB, best lines included. The count changes with any change to the
// search (its order, its pruning, its table), and seldom otherwise: a
// change that means to leave the search alone keeps it, and one that
// changes the search states the new total in its commit.
constexpr std::uint64_t kNodes = 65126;

TEST(NodeSignature, TheSearchIsTheOneItWas) {
  std::uint64_t nodes = 0;
  for (const SignaturePosition& p : kPositions) {
    testing::TestGame t(800, 600);
    t.NewGrid(p.across, p.down);
    GameState& s = t.g();
    s.CurrentPlayer = 1;
    for (const int line : p.lines) {
      if (testing::DrawForTest(s, line, s.CurrentPlayer) == 0) s.CurrentPlayer = 3 - s.CurrentPlayer;
    }
    solver::Solver solver(std::size_t{16} << 20);
    const solver::SolveResult r = solver.Solve(s, {});
    ASSERT_TRUE(r.solved);
    EXPECT_EQ(r.value, p.value) << p.across << " x " << p.down << " after " << p.lines.size() << " lines";
    nodes += r.nodes;
  }
  EXPECT_EQ(nodes, kNodes);
}

}  // namespace
}  // namespace lattiko
