#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/NewGame.h"
#include "driver/DialogChoices.h"
#include "driver/GameDriver.h"
#include "driver/SavedGameCommands.h"
#include "players/ExpertPlayer.h"
#include "players/LevelPlayer.h"
#include "solver/Solver.h"
#include "support/TempFolder.h"
#include "support/TestGame.h"

namespace lattiko {
namespace {

// The first player's draw (floor(2r + 1)) and the levels' random choices.
const std::vector<float> kPlayer1First = {0.1f, 0.7f, 0.3f, 0.9f, 0.5f, 0.2f, 0.8f};
const std::vector<float> kPlayer2First = {0.6f, 0.7f, 0.3f, 0.9f, 0.5f, 0.2f, 0.8f};

struct ExpertGame {
  int expert;    // the seat of Computer Expert
  int opponent;  // the other seat's level
  const std::vector<float>* dice;
};

class ExpertInTheTurnLoop : public ::testing::TestWithParam<ExpertGame> {};

// Whole games through the turn loop with an expert seat made by the loop
// from the seat's flag: every line the expert draws once the solver settles
// the position in its time is one of the solver's best, the game reaches its
// winner display, and the status line names the expert.
TEST_P(ExpertInTheTurnLoop, PlaysWholeGamesWithBestLines) {
  const ExpertGame& e = GetParam();
  testing::TestGame t(800, 600, 1, *e.dice);
  Game& g = t.g();
  g.BoxesAcross = 3;
  g.BoxesDown = 3;
  g.PlayerType[static_cast<size_t>(e.expert)] = ComputerCheat;
  g.PlayerType[static_cast<size_t>(3 - e.expert)] = e.opponent;
  std::array<bool, 3> experts{};
  experts[static_cast<size_t>(e.expert)] = true;
  ApplyKeptExpertSeats(g, experts);
  EXPECT_NE((e.expert == 1 ? g.window.txtPlayer1Status : g.window.txtPlayer2Status).find("Expert"),
            std::string::npos);

  solver::Solver solver(std::size_t{16} << 20);
  int checked = 0;
  g.onLineDrawn = [&](int line, int mover) {
    if (mover != e.expert || g.LineCount - g.LinesDrawn > 16) return;
    const solver::SolveResult best = solver.Solve(g.State(), {});
    ASSERT_TRUE(best.solved);
    EXPECT_NE(std::find(best.bestLines.begin(), best.bestLines.end(), line), best.bestLines.end())
        << "line " << line << " after " << g.LinesDrawn << " lines";
    ++checked;
  };
  StartCommand(g);
  EXPECT_EQ(g.BoxesTaken, g.BoxCount);
  EXPECT_EQ(g.BoxCount, 9);
  EXPECT_FALSE(g.GameRunning);
  EXPECT_TRUE(g.window.lblPlayer1Active == "The Winner Is:" || g.window.lblPlayer1Active == "It's A Draw.");
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Seats, ExpertInTheTurnLoop,
                         ::testing::Values(ExpertGame{1, ComputerAverage, &kPlayer1First},
                                           ExpertGame{2, ComputerIntelligent, &kPlayer1First},
                                           ExpertGame{1, ComputerCheat, &kPlayer2First},
                                           ExpertGame{2, ComputerCheat, &kPlayer2First}));

// Whole games beyond the exact solver's 64 undrawn lines against Computer
// Cheat, in either seat: the expert's own search plays every line of its
// turns and does not lose (6 x 6 can be drawn). Its thinking is bounded by
// positions searched, with time to spare, so that each game is the same on
// any machine, however busy.
constexpr long kPositionsPerMove = 2000;
constexpr double kAmpleSecondsPerMove = 60.0;

struct WideGame {
  int boxes;   // across and down
  int expert;  // its seat
};

class ExpertBeyondTheSolver : public ::testing::TestWithParam<WideGame> {};

TEST_P(ExpertBeyondTheSolver, DoesNotLoseToComputerCheat) {
  const WideGame& e = GetParam();
  testing::TestGame t(800, 600, 1, kPlayer2First);
  Game& g = t.g();
  g.BoxesAcross = e.boxes;
  g.BoxesDown = e.boxes;
  g.PlayerType = {0, ComputerCheat, ComputerCheat};
  ExpertPlayer expert(kAmpleSecondsPerMove);
  expert.LimitPositionsPerMove(kPositionsPerMove);
  GivenSeats seats{};
  seats[static_cast<size_t>(e.expert)] = &expert;
  int wideLines = 0;
  g.onLineDrawn = [&](int, int mover) {
    if (mover == e.expert && g.LineCount - g.LinesDrawn >= solver::kMaxSolverLines) ++wideLines;
  };
  NewGame(g);
  RunGame(g, seats);
  EXPECT_EQ(g.BoxesTaken, g.BoxCount);
  EXPECT_FALSE(g.GameRunning);
  EXPECT_GE(g.PlayerScore[static_cast<size_t>(e.expert)], g.PlayerScore[static_cast<size_t>(3 - e.expert)]);
  // Its own lines where the solver does not reach, not Cheat's turns.
  EXPECT_GT(wideLines, 5);
  // In the XML report, to compare one run with another.
  RecordProperty("score1", g.PlayerScore[1]);
  RecordProperty("score2", g.PlayerScore[2]);
}

INSTANTIATE_TEST_SUITE_P(Boards, ExpertBeyondTheSolver,
                         ::testing::Values(WideGame{6, 1}, WideGame{6, 2}, WideGame{8, 1}, WideGame{8, 2}),
                         [](const ::testing::TestParamInfo<WideGame>& info) {
                           return std::to_string(info.param.boxes) + "x" + std::to_string(info.param.boxes) +
                                  "_seat" + std::to_string(info.param.expert);
                         });

// On a board with more undrawn lines than even the expert's wide search
// takes, its turn is Computer Cheat's own: a chain is taken in one turn, a
// quarter second apart, as Cheat takes it.
TEST(ExpertSeatFlag, PlaysCheatsWholeTurnOnABoardTooLargeToSearch) {
  // 12 x 11 boxes: 287 lines, 279 left undrawn below.
  testing::TestGame t(800, 600, 1, kPlayer1First);
  Game& g = t.g();
  g.BoxesAcross = 12;
  g.BoxesDown = 11;
  NewGame(g);
  // The top row's first three boxes, closed at both ends: a chain to take.
  const std::initializer_list<int> lines = {1, 2, 3, 13, 14, 15, 145, 178};
  t.DrawLines(lines);
  g.PlayerType = {0, ComputerCheat, ComputerAverage};
  g.ExpertSeat = {false, true, false};
  g.CurrentPlayer = 1;
  ExpertPlayer expert(1.0);
  testing::TestGame cheat(800, 600, 1, kPlayer1First);
  cheat.g().BoxesAcross = 12;
  cheat.g().BoxesDown = 11;
  NewGame(cheat.g());
  cheat.DrawLines(lines);
  cheat.g().PlayerType = g.PlayerType;
  cheat.g().CurrentPlayer = 1;
  const double before = t.events.Now();
  expert.PlayTurn(g);
  LevelPlayer(ComputerCheat).PlayTurn(cheat.g());
  EXPECT_EQ(g.SelectedLine, cheat.g().SelectedLine);
  EXPECT_EQ(g.LineTable, cheat.g().LineTable);
  EXPECT_GT(g.PlayerScore[1], 0);
  EXPECT_EQ(t.events.Now() - before, cheat.events.Now());
}

// A seat marked as the expert's but of another type plays its own level.
TEST(ExpertSeatFlag, CountsOnlyForComputerCheat) {
  testing::TestGame t(800, 600, 1, kPlayer1First);
  Game& g = t.g();
  g.PlayerType = {0, ComputerIntelligent, ComputerCheat};
  ApplyKeptExpertSeats(g, {false, true, true});
  EXPECT_FALSE(g.ExpertSeat[1]);
  EXPECT_TRUE(g.ExpertSeat[2]);
  EXPECT_NE(g.window.txtPlayer1Status.find("Intelligent"), std::string::npos);
  EXPECT_NE(g.window.txtPlayer2Status.find("Expert"), std::string::npos);
  // The dialog shows it as its fifth type and hands it back the same way.
  std::array<PlayerChoice, 3> shown = PlayersDialogValues(g);
  EXPECT_FALSE(shown[1].expert);
  EXPECT_TRUE(shown[2].expert);
  EXPECT_EQ(shown[2].type, ComputerCheat);
  shown[2].expert = false;
  ApplyPlayersChoice(g, shown);
  EXPECT_FALSE(g.ExpertSeat[2]);
  EXPECT_NE(g.window.txtPlayer2Status.find("Cheat"), std::string::npos);
}

// A saved game stores an expert as Computer Cheat. Opening one keeps a
// seat's expert where the file holds Computer Cheat and ends it where the
// file holds another type; the file is the same either way.
TEST(ExpertSeatFlag, AnOpenedGameKeepsTheExpertWhereTheFileHoldsCheat) {
  testing::TempFolder folder;
  testing::TestGame t(800, 600, 1, kPlayer1First);
  Game& g = t.g();
  g.BoxesAcross = 3;
  g.BoxesDown = 3;
  DrawCommand(g);
  g.PlayerType = {0, ComputerCheat, ComputerCheat};
  SaveGame(g, folder.File("cheat.ltk"));
  g.PlayerType = {0, ComputerCheat, ComputerIntelligent};
  SaveGame(g, folder.File("mixed.ltk"));
  g.ExpertSeat = {false, true, true};
  g.PlayerType = {0, ComputerCheat, ComputerCheat};
  SaveGame(g, folder.File("expert.ltk"));
  EXPECT_EQ(testing::ReadBytes(folder.File("expert.ltk")), testing::ReadBytes(folder.File("cheat.ltk")));

  LoadGame(g, folder.File("cheat.ltk"));
  EXPECT_EQ(g.ExpertSeat, (std::array<bool, 3>{false, true, true}));
  EXPECT_NE(g.window.txtPlayer2Status.find("Expert"), std::string::npos);
  LoadGame(g, folder.File("mixed.ltk"));
  EXPECT_EQ(g.ExpertSeat, (std::array<bool, 3>{false, true, false}));
  EXPECT_NE(g.window.txtPlayer2Status.find("Intelligent"), std::string::npos);
}

// What cuts into the expert's thinking: the action is scheduled half a
// second into its first move (after the first computer move's two seconds).
struct Interruption {
  const char* name;
  void (*act)(testing::TestGame& t);
};

class ExpertInterrupted : public ::testing::TestWithParam<Interruption> {};

// A pause, a quit or the window's closing while the expert thinks ends its
// search at once (its time per move is far longer than the test) and drops
// its line; the game is left as the interruption leaves it.
TEST_P(ExpertInterrupted, EndsTheSearchAtOnce) {
  testing::TestGame t(800, 600, 1, kPlayer1First);
  Game& g = t.g();
  // 60 lines: within the solver's reach, far beyond what it settles at once.
  g.BoxesAcross = 5;
  g.BoxesDown = 5;
  g.PlayerType = {0, ComputerCheat, ComputerAverage};
  ExpertPlayer slow(60.0);
  GivenSeats seats{};
  seats[1] = &slow;
  t.events.At(2.5, [&t] { GetParam().act(t); });
  t.messages.Answer(MessageAnswer::Yes);
  NewGame(g);
  RunGame(g, seats);
  EXPECT_LT(slow.LongestMove(), 30.0);
  EXPECT_EQ(g.LinesDrawn, 0);
  const std::string name = GetParam().name;
  if (name == "pause") {
    EXPECT_TRUE(g.GamePaused);
    EXPECT_EQ(g.window.lblPlayer2Active, "GAME PAUSED");
  }
  if (name == "quit") {
    EXPECT_EQ(g.BoxCount, 0);
    EXPECT_FALSE(g.GameRunning);
  }
  if (name == "close") {
    EXPECT_TRUE(t.events.Closing());
  }
}

INSTANTIATE_TEST_SUITE_P(Actions, ExpertInterrupted,
                         ::testing::Values(Interruption{"pause", [](testing::TestGame& t) { PauseCommand(t.g()); }},
                                           Interruption{"quit", [](testing::TestGame& t) { QuitCommand(t.g()); }},
                                           Interruption{"close", [](testing::TestGame& t) { t.events.Close(); }}),
                         [](const ::testing::TestParamInfo<Interruption>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lattiko
