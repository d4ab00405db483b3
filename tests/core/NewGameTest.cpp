#include <gtest/gtest.h>

#include "support/TestGame.h"

namespace lattiko {
namespace {

TEST(NewGame, NumbersTheTwoByTwoGridAsTheTable) {
  testing::TestGame t;
  t.NewGrid(2, 2);
  const GameState& s = t.g();
  ASSERT_EQ(s.LineCount, 12);
  const int expected[5][4] = {{0, 0, 0, 0}, {1, 3, 7, 9}, {2, 4, 9, 11}, {3, 5, 8, 10}, {4, 6, 10, 12}};
  for (int b = 1; b <= 4; ++b) {
    EXPECT_EQ(s.BoxTable[b].BoxTopLine, expected[b][0]);
    EXPECT_EQ(s.BoxTable[b].BoxBottomLine, expected[b][1]);
    EXPECT_EQ(s.BoxTable[b].BoxLeftLine, expected[b][2]);
    EXPECT_EQ(s.BoxTable[b].BoxRightLine, expected[b][3]);
  }
  const int links[][3] = {{1, 0, 1}, {3, 1, 3}, {5, 3, 0}, {7, 0, 1}, {9, 1, 2}, {11, 2, 0}, {8, 0, 3}, {12, 4, 0}};
  for (const auto& l : links) {
    EXPECT_EQ(s.LineTable[l[0]].LineBoxAboveLeft, l[1]) << "line " << l[0];
    EXPECT_EQ(s.LineTable[l[0]].LineBoxBelowRight, l[2]) << "line " << l[0];
  }
}

}  // namespace
}  // namespace lattiko
