#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <tuple>

#include "solver/HeuristicSearch.h"
#include "solver/SolverPosition.h"
#include "solver/WidePosition.h"
#include "solver/WideSearch.h"
#include "support/TestGame.h"

namespace lattiko {
namespace {

// Far beyond what a budget of these sizes takes, however busy the machine.
std::chrono::steady_clock::time_point FarAway() { return std::chrono::steady_clock::now() + std::chrono::hours(1); }

// Budgets that end the search on an empty board long before its last line,
// and no multiple of the searches' clock checks.
constexpr long kBudgets[] = {1000, 7777, 20001};

// A budget of positions ends the depth-limited search as the deadline does,
// within one check of the clock (every 64 positions), and gives the same
// answer again however long the positions took: a fresh search of the same
// position finishes the same depths, no fewer for a larger budget.
TEST(SearchBudget, TheDepthLimitedSearchRepeatsWithinItsBudget) {
  testing::TestGame t(800, 600);
  t.NewGrid(5, 5);  // 60 lines
  t.g().CurrentPlayer = 1;
  const std::optional<solver::SolverPosition> position = solver::SolverPosition::FromGame(t.g());
  ASSERT_TRUE(position);
  int lastDepth = 0;
  for (const long budget : kBudgets) {
    solver::HeuristicSearch first(*position, nullptr);
    solver::HeuristicSearch again(*position, nullptr);
    const solver::HeuristicSearch::Choice a = first.Choose(-1, FarAway(), nullptr, budget);
    const solver::HeuristicSearch::Choice b = again.Choose(-1, FarAway(), nullptr, budget);
    EXPECT_GE(first.Nodes(), budget);
    EXPECT_LT(first.Nodes(), budget + 64);
    EXPECT_EQ(first.Nodes(), again.Nodes());
    EXPECT_GE(a.depth, std::max(1, lastDepth)) << budget;
    EXPECT_LT(a.depth, 60) << budget;
    EXPECT_GE(a.line, 0);
    EXPECT_EQ(std::tie(a.line, a.score, a.depth), std::tie(b.line, b.score, b.depth)) << budget;
    lastDepth = a.depth;
  }
}

// The same for the wide search, on a board beyond the solver (its checks
// come every 16 positions), where its table is kept from search to search:
// a fresh search and one after another search both answer from within the
// budget, and fresh ones answer alike.
TEST(SearchBudget, TheWideSearchRepeatsWithinItsBudget) {
  testing::TestGame t(800, 600);
  t.NewGrid(6, 6);  // 84 lines
  t.g().CurrentPlayer = 1;
  const std::optional<solver::WidePosition> position = solver::WidePosition::FromGame(t.g());
  ASSERT_TRUE(position);
  solver::WideSearch kept;
  int lastDepth = 0;
  for (const long budget : kBudgets) {
    solver::WideSearch first;
    solver::WideSearch again;
    const solver::WideSearch::Choice a = first.Choose(*position, -1, FarAway(), nullptr, budget);
    const solver::WideSearch::Choice b = again.Choose(*position, -1, FarAway(), nullptr, budget);
    kept.Choose(*position, -1, FarAway(), nullptr, budget);
    for (const solver::WideSearch* search : {&first, &kept}) {
      EXPECT_GE(search->Nodes(), budget);
      EXPECT_LT(search->Nodes(), budget + 16);
    }
    EXPECT_EQ(first.Nodes(), again.Nodes());
    EXPECT_GE(a.depth, std::max(1, lastDepth)) << budget;
    EXPECT_LT(a.depth, 84) << budget;
    EXPECT_GE(a.line, 0);
    EXPECT_EQ(std::tie(a.line, a.score, a.depth), std::tie(b.line, b.score, b.depth)) << budget;
    lastDepth = a.depth;
  }
}

}  // namespace
}  // namespace lattiko
