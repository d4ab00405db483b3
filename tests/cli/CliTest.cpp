#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/Sanitizers.h"
#include "storage/SavedGame.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"
#include "support/TestGame.h"

namespace lattiko {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;

class CliTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return folder_.File(name); }

  std::string WriteFile(const std::string& name, const std::string& bytes) const {
    testing::WriteBytes(PathOf(name), bytes);
    return PathOf(name);
  }

  // A saved game of an across x down grid with the given lines drawn.
  std::string WriteGame(const std::string& name, int across, int down, std::initializer_list<int> lines, int type1,
                        int type2, int current = 1) const {
    return WriteFile(name, GameBytes(across, down, lines, type1, type2, current));
  }

  static std::string GameBytes(int across, int down, std::initializer_list<int> lines, int type1, int type2,
                               int current) {
    testing::TestGame t;
    t.NewGrid(across, down);
    t.DrawLines(lines);
    t.g().PlayerType = {0, type1, type2};
    t.g().CurrentPlayer = current;
    return SavedGameBytes(t.g());
  }

  // A saved game of an across x down grid with the given lines drawn, the
  // boxes they complete player 1's, and player 1 to move.
  std::string WritePosition(const std::string& name, int across, int down, const std::vector<int>& lines) const {
    testing::TestGame t;
    t.NewGrid(across, down);
    for (const int line : lines) t.DrawLines({line});
    testing::CreditCompletedBoxes(t.g(), 1);
    t.g().CurrentPlayer = 1;
    return WriteFile(name, SavedGameBytes(t.g()));
  }

  ProgramRun Cli(const std::string& arguments) const {
    return testing::RunProgram(std::string(LATTIKO_CLI) + " " + arguments, PathOf("stderr.txt"));
  }

  testing::TempFolder folder_;
};

// ---- move ----

TEST_F(CliTest, MoveOnAnEmptyBoardSelectsTheSafeLineTheRandomValuePicks) {
  // One box, four safe lines: r = 0.5 picks element Int(0.5 x 4) + 1 = 3.
  const std::string game = WriteGame("empty.ltk", 1, 1, {}, ComputerAverage, ComputerIntelligent);
  const ProgramRun run = Cli("move " + game + " --rnd 0.5");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "played:\nselected: 3\n");
}

TEST_F(CliTest, MoveWithAThreeSidedBoxSelectsItsMissingSide) {
  const std::string game = WriteGame("three.ltk", 1, 1, {1, 2, 3}, ComputerAverage, ComputerIntelligent);
  const ProgramRun run = Cli("move " + game);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "played:\nselected: 4\n");
}

TEST_F(CliTest, MoveTakesAChainOfThreeDrawingAllButItsLastLine) {
  // Three boxes in a row, all horizontal lines and the left edge drawn.
  const std::string game = WriteGame("chain.ltk", 3, 1, {1, 2, 3, 4, 5, 6, 7}, ComputerIntelligent, ComputerAverage);
  const ProgramRun run = Cli("move " + game + " --last-line 7");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "played: 8 9\nselected: 10\n");
}

TEST_F(CliTest, MoveHintForAHumanDrawsNothing) {
  const std::string game = WriteGame("hint.ltk", 3, 1, {1, 2, 3, 4, 5, 6, 7}, Humanoid, ComputerAverage);
  const ProgramRun run = Cli("move " + game + " --hint");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "played:\nselected: 8\n");
}

TEST_F(CliTest, MoveOnAFinishedGameSelectsNothing) {
  const std::string game = [&] {
    testing::TestGame t;
    t.NewGrid(1, 1);
    t.DrawLines({1, 2, 3, 4});
    t.g().BoxTable[1].BoxOwner = 1;
    t.g().PlayerScore[1] = 1;
    t.g().BoxesTaken = 1;
    t.g().CurrentPlayer = 1;
    return WriteFile("done.ltk", SavedGameBytes(t.g()));
  }();
  const ProgramRun run = Cli("move " + game);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "played:\nselected: 0\n");
}

struct UsageCase {
  const char* arguments;  // {game} stands for a valid saved game of 1 x 1 boxes
};

class CliUsage : public CliTest, public ::testing::WithParamInterface<UsageCase> {};

// A usage error is one line on standard error that names the help to read:
// the verb's own when the verb is known.
TEST_P(CliUsage, IsAUsageErrorWithExitStatusTwo) {
  const std::string game = WriteGame("game.ltk", 1, 1, {1}, ComputerAverage, ComputerAverage);
  std::string arguments = GetParam().arguments;
  if (const size_t at = arguments.find("{game}"); at != std::string::npos) arguments.replace(at, 6, game);
  const ProgramRun run = Cli(arguments);
  EXPECT_EQ(run.status, 2) << arguments << "\n" << run.out << run.err;
  EXPECT_EQ(run.out, "") << arguments;
  EXPECT_EQ(run.err.rfind("lattiko-cli: ", 0), 0u) << arguments << ": " << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << arguments << ": " << run.err;
  const std::string verb = arguments.substr(0, arguments.find(' '));
  const bool known = verb == "move" || verb == "play" || verb == "match" || verb == "solve" ||
                     verb == "analyse" || verb == "review" || verb == "gtp";
  const std::string help = known ? "see 'lattiko-cli " + verb + " --help'\n" : "see 'lattiko-cli --help'\n";
  EXPECT_TRUE(run.err.ends_with(help)) << arguments << ": " << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliUsage,
    ::testing::Values(UsageCase{""}, UsageCase{"dance"}, UsageCase{"move"}, UsageCase{"move {game} {game}"},
                      UsageCase{"move {game} --last-line 5"}, UsageCase{"move {game} --last-line -1"},
                      UsageCase{"move {game} --last-line x"}, UsageCase{"move {game} --last-line"},
                      UsageCase{"move {game} --rnd 1"}, UsageCase{"move {game} --rnd 1.0"},
                      UsageCase{"move {game} --rnd 0.99999999"}, UsageCase{"move {game} --rnd -0.1"},
                      UsageCase{"move {game} --rnd 0.1,,0.2"}, UsageCase{"move {game} --rnd nan"},
                      UsageCase{"move {game} --rnd 0x0.8"}, UsageCase{"move {game} --hint"},
                      UsageCase{"move {game} --fast"}, UsageCase{"move {game} --hint --hint"},
                      UsageCase{"play --across 2 --down 2 --p1 0 --p2 1"},
                      UsageCase{"play --across 2 --down 2 --p1 1 --p2 4"}, UsageCase{"play --across 2 --p1 1 --p2 1"},
                      UsageCase{"play --across 0 --down 2 --p1 1 --p2 1"},
                      UsageCase{"play --across 200 --down 200 --p1 1 --p2 1"},
                      UsageCase{"play --across 2 --down 2 --p1 1 --p2 1 --rnd 2"},
                      UsageCase{"play --across 2 --down 2 --p1 1 --p2 1 extra"},
                      UsageCase{"match --across 2 --down 2 --p1 1 --p2 1"},
                      UsageCase{"match --across 2 --down 2 --p1 1 --p2 1 --games 0"},
                      UsageCase{"match --across 2 --down 2 --p1 1 --p2 1 --games 2 --seed -3"},
                      UsageCase{"match --across 2 --down 2 --p1 1 --p2 1 --games 2 --transcripts="},
                      UsageCase{"play --across 2 --down 2 --p1 expertly --p2 1"},
                      UsageCase{"play --across 2 --down 2 --p1 3 --p2 2 --move-limit 1"},
                      UsageCase{"play --across 2 --down 2 --p1 3 --p2 expert --move-limit 0"},
                      UsageCase{"match --across 2 --down 2 --p1 expert --p2 1 --games 1 --move-limit soon"},
                      UsageCase{"solve"}, UsageCase{"solve {game} {game}"}, UsageCase{"solve {game} --limit 0"},
                      UsageCase{"solve {game} --limit -1"}, UsageCase{"solve {game} --limit soon"},
                      UsageCase{"solve {game} --threads 0"}, UsageCase{"solve {game} --threads 2000"},
                      UsageCase{"solve {game} --hint"}, UsageCase{"gtp {game}"}, UsageCase{"gtp --player 0"},
                      UsageCase{"gtp --player 4"}, UsageCase{"gtp --player engine:lattiko-cli"},
                      UsageCase{"play --across 2 --down 2 --p1 1 --p2 engine:lattiko-cli"},
                      UsageCase{"match --across 2 --down 2 --p1 1 --p2 engine: --games 1"},
                      UsageCase{"match --across 2 --down 2 --p1 1 --p2 engine:lattiko-cli --games 1 --move-limit 0"}, UsageCase{"gtp --move-limit 0"}, UsageCase{"gtp --seed -1"},
                      UsageCase{"analyse"}, UsageCase{"analyse {game} {game}"}, UsageCase{"analyse {game} --limit 0"},
                      UsageCase{"analyse {game} --threads 0"}, UsageCase{"analyse {game} --best"},
                      UsageCase{"review"}, UsageCase{"review {game} {game}"}, UsageCase{"review {game} --limit 0"},
                      UsageCase{"review {game} --threads 0"}, UsageCase{"review {game} --across 3"},
                      UsageCase{"review {game} --p1 1"},
                      UsageCase{"--fast"}, UsageCase{"-v"}, UsageCase{"match --games 2 --version"},
                      UsageCase{"--version extra"}, UsageCase{"--version --help"}));

// Every wrong number of seconds gets the one message that says what is right.
TEST_F(CliTest, EveryWrongLimitGetsTheSameMessage) {
  const std::string game = WriteGame("game.ltk", 1, 1, {1}, ComputerAverage, ComputerAverage);
  for (const std::string limit : {"-1", "0", "0.0", "soon", "1e9", "", "nan"}) {
    const ProgramRun run = Cli("solve " + game + " --limit=" + limit);
    EXPECT_EQ(run.status, 2) << limit;
    EXPECT_EQ(run.err, "lattiko-cli: --limit must be a number of seconds, more than 0 and at most 31622400: " + limit +
                           "; see 'lattiko-cli solve --help'\n");
  }
}

// ---- help and version ----

struct HelpCase {
  const char* verb;
  std::vector<const char*> options;  // every option the verb takes
};

class CliHelp : public CliTest, public ::testing::WithParamInterface<HelpCase> {};

// Each verb's help gives its usage and a line for every option it takes,
// and so does the tool's help.
TEST_P(CliHelp, ListsEveryOptionOnALineOfItsOwn) {
  const std::string verb = GetParam().verb;
  const ProgramRun run = Cli(verb + " --help");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind("Usage: lattiko-cli " + verb + " ", 0), 0u) << run.out;
  const ProgramRun tool = Cli("--help");
  EXPECT_EQ(tool.status, 0);
  EXPECT_NE(tool.out.find("\n  " + verb + "  "), std::string::npos) << tool.out;
  const size_t ownOptions = tool.out.find("\nOptions of " + verb + ":\n");
  ASSERT_NE(ownOptions, std::string::npos) << tool.out;
  for (const std::string option : GetParam().options) {
    EXPECT_NE(run.out.find("\n  --" + option + " "), std::string::npos) << verb << " --" << option;
    EXPECT_NE(tool.out.find("\n  --" + option + " ", ownOptions), std::string::npos) << verb << " --" << option;
  }
  for (const std::string& line : run.Lines()) EXPECT_LE(line.size(), 100u) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Verbs, CliHelp,
    ::testing::Values(HelpCase{"move", {"last-line", "rnd", "hint", "help"}},
                      HelpCase{"play", {"across", "down", "p1", "p2", "opening", "move-limit", "rnd", "help"}},
                      HelpCase{"match",
                               {"across", "down", "p1", "p2", "opening", "move-limit", "games", "seed", "transcripts", "help"}},
                      HelpCase{"solve", {"limit", "threads", "help"}},
                      HelpCase{"analyse", {"limit", "threads", "help"}},
                      HelpCase{"review", {"across", "down", "limit", "threads", "help"}},
                      HelpCase{"soak", {"games", "seed", "help"}},
                      HelpCase{"gtp", {"player", "move-limit", "seed", "help"}}));

TEST_F(CliTest, HelpAndVersionAnswerOnStandardOutput) {
  for (const char* help : {"--help", "-h", "help"}) {
    const ProgramRun run = Cli(help);
    EXPECT_EQ(run.status, 0) << help;
    EXPECT_EQ(run.out.rfind("Usage: lattiko-cli move ", 0), 0u) << help;
    EXPECT_NE(run.out.find("\n  --version "), std::string::npos) << help;
  }
  const ProgramRun version = Cli("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("lattiko-cli ") + LATTIKO_VERSION + "\n");
  EXPECT_EQ(version.err, "");
}

TEST_F(CliTest, HelpAfterAVerbWinsOverItsOtherWords) {
  const ProgramRun run = Cli("move no-such-file.ltk --fast --help");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("Usage: lattiko-cli move GAME.ltk", 0), 0u) << run.out;
}

TEST_F(CliTest, MoveLastLineMayBeTheLastLineOfTheGrid) {
  const std::string game = WriteGame("game.ltk", 1, 1, {1}, ComputerAverage, ComputerAverage);
  EXPECT_EQ(Cli("move " + game + " --last-line 4 --rnd 0").status, 0);
  EXPECT_EQ(Cli("move " + game + " --last-line=1 --rnd=0.25,0.75").status, 0);
}

struct DamagedCase {
  const char* name;
  std::string (*damage)(std::string bytes);
};

class CliDamaged : public CliTest, public ::testing::WithParamInterface<DamagedCase> {};

// Replaces the n-th line (1-based) of a saved game.
std::string ReplaceLine(std::string bytes, int n, const std::string& value) {
  size_t start = 0;
  for (int i = 1; i < n; ++i) start = bytes.find("\r\n", start) + 2;
  const size_t end = bytes.find("\r\n", start);
  return bytes.replace(start, end - start, value);
}

TEST_P(CliDamaged, IsRefusedWithExitStatusOneAndTheFileNamed) {
  const std::string bytes = GameBytes(2, 2, {1, 3}, ComputerAverage, ComputerCheat, 1);
  const std::string path = WriteFile("damaged.ltk", GetParam().damage(bytes));
  const ProgramRun run = Cli("move " + path);
  EXPECT_EQ(run.status, 1) << GetParam().name << ": " << run.out;
  EXPECT_EQ(run.out, "") << GetParam().name;
  EXPECT_NE(run.err.find(path), std::string::npos) << GetParam().name << ": " << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << GetParam().name << ": " << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliDamaged,
    ::testing::Values(
        DamagedCase{"empty", [](std::string) { return std::string(); }},
        DamagedCase{"truncated", [](std::string b) { return b.substr(0, b.size() / 2); }},
        DamagedCase{"words", [](std::string) { return std::string("this is not\r\na saved game\r\n"); }},
        DamagedCase{"current player 3", [](std::string b) { return ReplaceLine(b, 5, " 3 "); }},
        DamagedCase{"a box side count that disagrees", [](std::string b) { return ReplaceLine(b, 27, " 3 "); }},
        DamagedCase{"a huge box count", [](std::string b) { return ReplaceLine(b, 20, " 30000 "); }},
        DamagedCase{"a zero dot spacing", [](std::string b) { return ReplaceLine(b, 1, " 0 "); }}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(CliTest, MoveOnAMissingFileIsExitStatusOne) {
  const ProgramRun run = Cli("move " + PathOf("nowhere.ltk"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("nowhere.ltk"), std::string::npos);
}

// ---- play ----

// Checks the shape of a play output and returns the lines drawn, opening first.
std::vector<int> CheckPlayOutput(const ProgramRun& run, int lineCount, int boxCount) {
  std::vector<int> drawn;
  const std::vector<std::string> lines = run.Lines();
  EXPECT_GE(lines.size(), 3u);
  if (lines.size() < 3) return drawn;
  EXPECT_TRUE(lines[0] == "first: 1" || lines[0] == "first: 2") << lines[0];
  EXPECT_EQ(lines[1].rfind("opening:", 0), 0u) << lines[1];
  std::istringstream opening(lines[1].substr(8));
  for (int line; opening >> line;) drawn.push_back(line);
  for (size_t i = 2; i + 1 < lines.size(); ++i) {
    int player = 0, line = 0;
    EXPECT_EQ(std::sscanf(lines[i].c_str(), "move: %d %d", &player, &line), 2) << lines[i];
    EXPECT_TRUE(player == 1 || player == 2) << lines[i];
    drawn.push_back(line);
  }
  int s1 = -1, s2 = -1;
  EXPECT_EQ(std::sscanf(lines.back().c_str(), "score: %d %d", &s1, &s2), 2) << lines.back();
  EXPECT_EQ(s1 + s2, boxCount);
  EXPECT_EQ(static_cast<int>(drawn.size()), lineCount);
  EXPECT_EQ(static_cast<int>(std::set<int>(drawn.begin(), drawn.end()).size()), lineCount);
  return drawn;
}

TEST_F(CliTest, PlayDrawsTheFirstPlayerAsFloorOfTwoRPlusOne) {
  for (const auto& [r, first] : {std::pair{"0.25", "first: 1"}, std::pair{"0.5", "first: 2"},
                                 std::pair{"0.99999994", "first: 2"}}) {
    const ProgramRun run = Cli(std::string("play --across 2 --down 2 --p1 1 --p2 2 --rnd ") + r);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.Lines().at(0), first) << r;
    EXPECT_EQ(run.Lines().at(1), "opening:");
    CheckPlayOutput(run, 12, 4);
  }
}

TEST_F(CliTest, PlayWithAnOpeningListsItsLinesBeforeTheMoves) {
  const ProgramRun run = Cli("play --across 4 --down 3 --p1 3 --p2 2 --opening --rnd 0.1,0.7,0.33,0.9");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.Lines().at(1), "opening:");
  CheckPlayOutput(run, 31, 12);
}

TEST_F(CliTest, PlayIsReproducibleFromTheRandomValues) {
  const std::string arguments = "play --across 5 --down 4 --p1 2 --p2 3 --opening --rnd 0.3,0.61,0.05,0.87,0.42";
  const ProgramRun first = Cli(arguments);
  const ProgramRun second = Cli(arguments);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
}

TEST_F(CliTest, PlayBuildsTheGridItIsGivenWithoutLoweringIt) {
  const ProgramRun run = Cli("play --across 30 --down 2 --p1 1 --p2 1");
  ASSERT_EQ(run.status, 0) << run.err;
  CheckPlayOutput(run, 3 * 30 + 31 * 2, 60);
}

// ---- match ----

TEST_F(CliTest, MatchPrintsOneLinePerGameAndASummaryReproducibleFromTheSeed) {
  const std::string arguments = "match --across 3 --down 3 --p1 1 --p2 3 --games 5 --seed 42";
  const ProgramRun run = Cli(arguments);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Cli(arguments).out, run.out);
  const std::vector<std::string> lines = run.Lines();
  ASSERT_EQ(lines.size(), 1u + 5u + 3u);
  EXPECT_EQ(lines[0], "seed: 42");
  int wins1 = 0, wins2 = 0, draws = 0;
  long total1 = 0, total2 = 0;
  for (int i = 1; i <= 5; ++i) {
    int n = 0, first = 0, s1 = 0, s2 = 0;
    ASSERT_EQ(std::sscanf(lines[i].c_str(), "game %d: first %d score %d %d", &n, &first, &s1, &s2), 4) << lines[i];
    EXPECT_EQ(n, i);
    EXPECT_EQ(s1 + s2, 9);
    (s1 > s2 ? wins1 : s2 > s1 ? wins2 : draws) += 1;
    total1 += s1;
    total2 += s2;
  }
  EXPECT_EQ(lines[6], "wins: " + std::to_string(wins1) + " " + std::to_string(wins2));
  EXPECT_EQ(lines[7], "draws: " + std::to_string(draws));
  char mean[64];
  std::snprintf(mean, sizeof mean, "mean scores: %.2f %.2f", total1 / 5.0, total2 / 5.0);
  EXPECT_EQ(lines[8], mean);
}

// Each game's transcript is the game the match played: review replays it to
// the score the match printed.
TEST_F(CliTest, MatchWritesEveryGameAsATranscriptThatReviewReplays) {
  const std::string folder = PathOf("games");
  fs::create_directory(folder);
  const ProgramRun run = Cli("match --across 3 --down 3 --p1 2 --p2 3 --opening --games 3 --seed 7 --transcripts " +
                             folder);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = run.Lines();
  ASSERT_GE(lines.size(), 4u);
  for (int game = 1; game <= 3; ++game) {
    int n = 0, first = 0, s1 = 0, s2 = 0;
    ASSERT_EQ(std::sscanf(lines[static_cast<size_t>(game)].c_str(), "game %d: first %d score %d %d", &n, &first, &s1,
                          &s2),
              4);
    const std::string path = folder + "/game-" + std::to_string(game) + ".txt";
    const std::string text = testing::ReadBytes(path);
    EXPECT_EQ(text.rfind("grid: 3 3\nfirst: " + std::to_string(first) + "\nopening: ", 0), 0u) << text;
    EXPECT_NE(text.find("\nscore: " + std::to_string(s1) + " " + std::to_string(s2) + "\n"), std::string::npos);
    const ProgramRun review = Cli("review " + path);
    EXPECT_EQ(review.status, 0) << review.err;
  }
  EXPECT_FALSE(fs::exists(folder + "/game-4.txt"));
}

TEST_F(CliTest, MatchStopsWithTheFileNamedWhenATranscriptCannotBeWritten) {
  const std::string folder = PathOf("missing");
  const ProgramRun run = Cli("match --across 2 --down 2 --p1 1 --p2 3 --games 3 --seed 1 --transcripts " + folder);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("lattiko-cli: " + folder + "/game-1.txt: cannot be written"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("game 2:"), std::string::npos) << run.out;
}

TEST_F(CliTest, MatchPlaysAThousandGamesOfFiveByFiveForEveryPairing) {
  for (int p1 = 1; p1 <= 3; ++p1) {
    for (int p2 = 1; p2 <= 3; ++p2) {
      const std::string arguments = "match --across 5 --down 5 --games 1000 --seed 9 --p1 " + std::to_string(p1) +
                                    " --p2 " + std::to_string(p2) + (p1 == p2 ? " --opening" : "");
      const ProgramRun run = Cli(arguments);
      ASSERT_EQ(run.status, 0) << arguments << "\n" << run.err;
      const std::vector<std::string> lines = run.Lines();
      ASSERT_EQ(lines.size(), 1004u) << arguments;
      int wins1 = -1, wins2 = -1, draws = -1;
      ASSERT_EQ(std::sscanf(lines[1001].c_str(), "wins: %d %d", &wins1, &wins2), 2) << lines[1001];
      ASSERT_EQ(std::sscanf(lines[1002].c_str(), "draws: %d", &draws), 1) << lines[1002];
      EXPECT_EQ(wins1 + wins2 + draws, 1000) << arguments;
    }
  }
}

// Ctrl+C in a long match: the totals of the games played so far, then the
// status of a program ended by Ctrl+C.
TEST_F(CliTest, MatchStoppedByCtrlCPrintsTheTotalsOfTheGamesPlayed) {
  const std::string outFile = PathOf("out.txt"), errFile = PathOf("err.txt");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::freopen(outFile.c_str(), "w", stdout);
    std::freopen(errFile.c_str(), "w", stderr);
    ::signal(SIGINT, SIG_DFL);
    ::execl(LATTIKO_CLI, LATTIKO_CLI, "match", "--across", "4", "--down", "4", "--p1", "1", "--p2", "3", "--games",
            "100000000", "--seed", "7", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Until some games are played.
  const auto written = [&] {
    std::error_code error;
    const auto size = fs::file_size(outFile, error);
    return error ? 0 : size;
  };
  for (int i = 0; i < 250 && written() < 200; ++i) ::usleep(20000);
  ASSERT_EQ(::kill(child, SIGINT), 0);
  int raw = 0;
  ASSERT_EQ(::waitpid(child, &raw, 0), child);
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
  EXPECT_EQ(WEXITSTATUS(raw), 130);
  ProgramRun run;
  run.out = testing::ReadBytes(outFile);
  run.err = testing::ReadBytes(errFile);
  const std::vector<std::string> lines = run.Lines();
  ASSERT_GE(lines.size(), 5u) << run.out;
  EXPECT_EQ(lines[0], "seed: 7");
  const size_t games = lines.size() - 4;
  int wins1 = 0, wins2 = 0, draws = 0;
  long total1 = 0, total2 = 0;
  for (size_t i = 1; i <= games; ++i) {
    int n = 0, first = 0, s1 = 0, s2 = 0;
    ASSERT_EQ(std::sscanf(lines[i].c_str(), "game %d: first %d score %d %d", &n, &first, &s1, &s2), 4) << lines[i];
    EXPECT_EQ(n, static_cast<int>(i));
    (s1 > s2 ? wins1 : s2 > s1 ? wins2 : draws) += 1;
    total1 += s1;
    total2 += s2;
  }
  EXPECT_EQ(lines[games + 1], "wins: " + std::to_string(wins1) + " " + std::to_string(wins2));
  EXPECT_EQ(lines[games + 2], "draws: " + std::to_string(draws));
  char mean[64];
  std::snprintf(mean, sizeof mean, "mean scores: %.2f %.2f", static_cast<double>(total1) / static_cast<double>(games),
                static_cast<double>(total2) / static_cast<double>(games));
  EXPECT_EQ(lines[games + 3], mean);
  EXPECT_NE(run.err.find("lattiko-cli: match interrupted after " + std::to_string(games) + " of 100000000 games\n"),
            std::string::npos)
      << run.err;
}

TEST_F(CliTest, MatchWithDifferentSeedsPlaysDifferentGames) {
  const ProgramRun a = Cli("match --across 4 --down 4 --p1 1 --p2 1 --games 20 --seed 1");
  const ProgramRun b = Cli("match --across 4 --down 4 --p1 1 --p2 1 --games 20 --seed 2");
  ASSERT_EQ(a.status, 0);
  ASSERT_EQ(b.status, 0);
  EXPECT_NE(a.out.substr(a.out.find('\n')), b.out.substr(b.out.find('\n')));
}


// ---- solve ----

// The lines of a solve's output that do not vary from run to run.
std::vector<std::string> SolveResultLines(const ProgramRun& run) {
  std::vector<std::string> lines = run.Lines();
  if (lines.size() >= 2 && lines[lines.size() - 2].rfind("nodes: ", 0) == 0 && lines.back().rfind("seconds: ", 0) == 0) {
    lines.resize(lines.size() - 2);
  }
  return lines;
}

TEST_F(CliTest, SolveGivesTheValueAndEveryBestLine) {
  struct Case {
    int across, down;
    std::vector<int> lines;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // The first player of 2 x 2 wins 3 to 1 by opening on the edge.
      {2, 2, {}, {"value: 2", "best: 1 2 5 6 7 8 11 12"}},
      // One box with three sides: take it.
      {1, 1, {1, 2, 3}, {"value: 1", "best: 4"}},
      // Three boxes in a row offered at one end: take all three.
      {3, 1, {1, 2, 3, 4, 5, 6, 7}, {"value: 3", "best: 8"}},
      // A finished game: nothing left to win or draw.
      {1, 1, {1, 2, 3, 4}, {"value: 0", "best:"}},
  };
  for (const Case& c : cases) {
    const std::string game = WritePosition("game.ltk", c.across, c.down, c.lines);
    const ProgramRun run = Cli("solve " + game);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(SolveResultLines(run), c.expected);
    const std::vector<std::string> lines = run.Lines();
    ASSERT_EQ(lines.size(), c.expected.size() + 2);
    EXPECT_EQ(lines[lines.size() - 2].rfind("nodes: ", 0), 0u) << lines[lines.size() - 2];
    double seconds = -1;
    EXPECT_EQ(std::sscanf(lines.back().c_str(), "seconds: %lf", &seconds), 1) << lines.back();
    EXPECT_GE(seconds, 0.0);
  }
}

TEST_F(CliTest, SolveOnSeveralThreadsGivesTheSameAnswer) {
  const std::string game = WriteGame("three.ltk", 3, 3, {}, ComputerAverage, ComputerIntelligent);
  const ProgramRun one = Cli("solve " + game);
  const ProgramRun four = Cli("solve " + game + " --threads 4");
  ASSERT_EQ(one.status, 0) << one.err;
  ASSERT_EQ(four.status, 0) << four.err;
  EXPECT_EQ(SolveResultLines(one), (std::vector<std::string>{"value: -3", "best: " + [] {
                                      std::string all;
                                      for (int n = 1; n <= 24; ++n) all += (n > 1 ? " " : "") + std::to_string(n);
                                      return all;
                                    }()}));
  EXPECT_EQ(SolveResultLines(four), SolveResultLines(one));
}

TEST_F(CliTest, SolveStoppedByItsLimitGivesTheBoundsAndStatusThree) {
  const std::string game = WriteGame("five.ltk", 5, 5, {}, ComputerAverage, ComputerIntelligent);
  const ProgramRun run = Cli("solve " + game + " --limit 0.2");
  EXPECT_EQ(run.status, 3) << run.err;
  const std::vector<std::string> lines = run.Lines();
  ASSERT_EQ(lines.size(), 4u) << run.out;
  EXPECT_EQ(lines[0], "value: unknown");
  int lower = 0, upper = 0;
  ASSERT_EQ(std::sscanf(lines[1].c_str(), "bounds: %d %d", &lower, &upper), 2) << lines[1];
  EXPECT_LE(-25, lower);
  EXPECT_LT(lower, upper);
  EXPECT_LE(upper, 25);
  double seconds = 0;
  ASSERT_EQ(std::sscanf(lines[3].c_str(), "seconds: %lf", &seconds), 1) << lines[3];
  EXPECT_GE(seconds, 0.2);
  EXPECT_LT(seconds, 1.0);
}

TEST_F(CliTest, SolveRefusesMoreThanSixtyFourUndrawnLinesWithTheWholeRange) {
  const std::string game = WriteGame("ten.ltk", 10, 10, {}, ComputerAverage, ComputerIntelligent);
  const ProgramRun run = Cli("solve " + game);
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(SolveResultLines(run), (std::vector<std::string>{"value: unknown", "bounds: -100 100"}));
  EXPECT_NE(run.err.find("64"), std::string::npos) << run.err;
}

TEST_F(CliTest, SolveOnAMissingOrDamagedFileIsExitStatusOne) {
  EXPECT_EQ(Cli("solve " + PathOf("nowhere.ltk")).status, 1);
  const ProgramRun run = Cli("solve " + WriteFile("junk.ltk", "not a game\r\n"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
}

// A solve under a limit on the address space, from one that leaves nothing
// to one that leaves room for the largest table, in steps that cross the
// table's sizes: either it searches until its time limit, or it says that
// memory is short with exit status 4, never an abort.
TEST_F(CliTest, SolveShortOfMemoryStopsWithAMessageAndStatusFour) {
  if (kSanitizedBuild) GTEST_SKIP() << "the sanitizers reserve far more address space than any limit here";
  const std::string game = WriteGame("four.ltk", 4, 4, {}, ComputerAverage, ComputerIntelligent);
  int shortOfMemory = 0, searched = 0;
  for (int megabytes = 8; megabytes <= 640; megabytes += megabytes < 64 ? 8 : 24) {
    const std::string limited =
        "sh -c 'ulimit -v " + std::to_string(megabytes * 1024) + " && exec " + LATTIKO_CLI + " \"$@\"' sh ";
    const ProgramRun run =
        testing::RunProgram(limited + "solve " + game + " --threads 4 --limit 0.1", PathOf("stderr.txt"));
    const std::string& out = run.out;
    const std::string& err = run.err;
    ASSERT_NE(run.status, -1) << megabytes << " MB: ended by signal " << run.signal << "\n" << err;
    const int status = run.status;
    EXPECT_EQ(out.rfind("value: unknown\nbounds: -16 16\nnodes: ", 0), 0u) << megabytes << " MB: " << out << err;
    if (status == 4) {
      ++shortOfMemory;
      EXPECT_EQ(err, "lattiko-cli: not enough memory to solve this position\n") << megabytes << " MB";
    } else {
      ++searched;
      EXPECT_EQ(status, 3) << megabytes << " MB: " << err;
      EXPECT_EQ(err, "") << megabytes << " MB";
    }
  }
  // 8 MB leaves nothing, 640 MB leaves room for a table of 128 MB.
  EXPECT_GT(shortOfMemory, 0);
  EXPECT_GT(searched, 0);
}

// ---- analyse ----

TEST_F(CliTest, AnalyseGivesEveryLinesValueTheBestFirst) {
  struct Case {
    int across, down;
    std::vector<int> lines;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // 2 x 2: a line on the edge wins by two, a middle line only draws.
      {2,
       2,
       {},
       {"line: 1 value: 2", "line: 2 value: 2", "line: 5 value: 2", "line: 6 value: 2", "line: 7 value: 2",
        "line: 8 value: 2", "line: 11 value: 2", "line: 12 value: 2", "line: 3 value: 0", "line: 4 value: 0",
        "line: 9 value: 0", "line: 10 value: 0", "value: 2"}},
      // Three boxes in a row offered at one end: taking them all gets three;
      // any other line hands all three over.
      {3,
       1,
       {1, 2, 3, 4, 5, 6, 7},
       {"line: 8 value: 3", "line: 9 value: -3", "line: 10 value: -3", "value: 3"}},
      // A finished game: no line, nothing to win.
      {1, 1, {1, 2, 3, 4}, {"value: 0"}},
  };
  for (const Case& c : cases) {
    const std::string game = WritePosition("game.ltk", c.across, c.down, c.lines);
    for (const char* threads : {"", " --threads 3"}) {
      const ProgramRun run = Cli("analyse " + game + threads);
      EXPECT_EQ(run.status, 0) << run.err;
      std::vector<std::string> lines = run.Lines();
      ASSERT_EQ(lines.size(), c.expected.size() + 1) << run.out;
      EXPECT_EQ(lines.back().rfind("nodes: ", 0), 0u) << lines.back();
      lines.pop_back();
      EXPECT_EQ(lines, c.expected) << threads;
    }
  }
}

// The best lines of analyse are the lines solve names, with its value.
TEST_F(CliTest, AnalyseAgreesWithSolve) {
  const std::string game = WriteGame("four.ltk", 3, 2, {1, 5, 12, 16}, ComputerAverage, ComputerIntelligent);
  const ProgramRun solve = Cli("solve " + game);
  const ProgramRun analyse = Cli("analyse " + game);
  ASSERT_EQ(solve.status, 0) << solve.err;
  ASSERT_EQ(analyse.status, 0) << analyse.err;
  const std::vector<std::string> lines = analyse.Lines();
  ASSERT_GE(lines.size(), 2u);
  const std::string value = lines[lines.size() - 2];
  EXPECT_EQ(value, solve.Lines()[0]);
  std::set<int> best;
  for (const std::string& line : lines) {
    int n = 0, v = 0;
    if (std::sscanf(line.c_str(), "line: %d value: %d", &n, &v) == 2 && "value: " + std::to_string(v) == value) {
      best.insert(n);
    }
  }
  std::string bestText = "best:";
  for (const int n : best) bestText += " " + std::to_string(n);
  EXPECT_EQ(bestText, solve.Lines()[1]);
}

TEST_F(CliTest, AnalyseStoppedByItsLimitGivesBoundsAndStatusThree) {
  const std::string game = WriteGame("five.ltk", 5, 5, {}, ComputerAverage, ComputerIntelligent);
  const ProgramRun run = Cli("analyse " + game + " --limit 0.2");
  EXPECT_EQ(run.status, 3) << run.err;
  const std::vector<std::string> lines = run.Lines();
  ASSERT_EQ(lines.size(), 60u + 3u) << run.out;
  std::set<int> seen;
  for (size_t i = 0; i < 60; ++i) {
    int line = 0, lower = 0, upper = 0;
    ASSERT_EQ(std::sscanf(lines[i].c_str(), "line: %d bounds: %d %d", &line, &lower, &upper), 3) << lines[i];
    EXPECT_LE(-25, lower);
    EXPECT_LT(lower, upper);
    EXPECT_LE(upper, 25);
    seen.insert(line);
  }
  EXPECT_EQ(seen.size(), 60u);
  EXPECT_EQ(lines[60], "value: unknown");
  EXPECT_EQ(lines[61].rfind("bounds: ", 0), 0u) << lines[61];
  EXPECT_EQ(lines[62].rfind("nodes: ", 0), 0u) << lines[62];
}

TEST_F(CliTest, AnalyseOfMoreThanSixtyFourUndrawnLinesGivesEveryLineTheWholeRange) {
  const std::string game = WriteGame("ten.ltk", 10, 10, {}, ComputerAverage, ComputerIntelligent);
  const ProgramRun run = Cli("analyse " + game);
  EXPECT_EQ(run.status, 3);
  const std::vector<std::string> lines = run.Lines();
  ASSERT_EQ(lines.size(), 220u + 3u);
  EXPECT_EQ(lines.front(), "line: 1 bounds: -100 100");
  EXPECT_EQ(lines[219], "line: 220 bounds: -100 100");
  EXPECT_EQ(lines[220], "value: unknown");
  EXPECT_EQ(lines[221], "bounds: -100 100");
  EXPECT_NE(run.err.find("64"), std::string::npos) << run.err;
}

TEST_F(CliTest, AnalyseOnAMissingOrDamagedFileIsExitStatusOne) {
  EXPECT_EQ(Cli("analyse " + PathOf("nowhere.ltk")).status, 1);
  const ProgramRun run = Cli("analyse " + WriteFile("junk.ltk", "not a game\r\n"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
}

// ---- the expert player ----

TEST_F(CliTest, ExpertPlaysWholeGamesWithinItsTimePerMove) {
  const ProgramRun run = Cli("match --across 3 --down 3 --p1 expert --p2 3 --games 4 --seed 5 --move-limit 0.3");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = run.Lines();
  ASSERT_EQ(lines.size(), 1u + 4u + 4u) << run.out;
  for (int i = 1; i <= 4; ++i) {
    int n = 0, first = 0, s1 = 0, s2 = 0;
    ASSERT_EQ(std::sscanf(lines[static_cast<size_t>(i)].c_str(), "game %d: first %d score %d %d", &n, &first, &s1, &s2),
              4);
    EXPECT_EQ(s1 + s2, 9);
  }
  double longest = -1;
  ASSERT_EQ(std::sscanf(lines.back().c_str(), "longest expert move: %lf s", &longest), 1) << lines.back();
  EXPECT_GE(longest, 0.0);
  EXPECT_LE(longest, kSanitizedBuild ? 1.0 : 0.3);  // the sanitizers slow the clock checks too
}

TEST_F(CliTest, ExpertInPlayListsEveryMove) {
  const ProgramRun run = Cli("play --across 2 --down 2 --p1 3 --p2 expert --rnd 0.2,0.8,0.5");
  ASSERT_EQ(run.status, 0) << run.err;
  CheckPlayOutput(run, 12, 4);
}

// ---- review ----

struct ReviewRow {
  int move = 0, player = 0, line = 0, before = 0, after = 0, loss = 0;
  std::string kind;
};

// The rows of review's output, one per move, and the lines after them.
std::vector<ReviewRow> ReviewRows(const ProgramRun& run, std::vector<std::string>& rest) {
  std::vector<ReviewRow> rows;
  for (const std::string& line : run.Lines()) {
    ReviewRow r;
    char kind[16] = {};
    if (std::sscanf(line.c_str(), "move: %d player: %d line: %d before: %d after: %d loss: %d %15s", &r.move, &r.player,
                    &r.line, &r.before, &r.after, &r.loss, kind) == 7) {
      r.kind = kind;
      rows.push_back(r);
    } else {
      rest.push_back(line);
    }
  }
  return rows;
}

TEST_F(CliTest, ReviewGivesARowForEveryMoveOfAPlayedGameAndASummary) {
  const ProgramRun play = Cli("play --across 3 --down 3 --p1 1 --p2 3 --opening --rnd 0.3,0.61,0.05,0.87,0.42");
  ASSERT_EQ(play.status, 0) << play.err;
  const std::string transcript = WriteFile("game.txt", play.out);
  const ProgramRun run = Cli("review " + transcript + " --across 3 --down 3");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> rest;
  const std::vector<ReviewRow> rows = ReviewRows(run, rest);

  std::vector<std::pair<int, int>> moves;
  for (const std::string& line : play.Lines()) {
    int player = 0, drawn = 0;
    if (std::sscanf(line.c_str(), "move: %d %d", &player, &drawn) == 2) moves.emplace_back(player, drawn);
  }
  ASSERT_EQ(rows.size(), moves.size()) << run.out;
  int mistakes[3] = {}, given[3] = {}, counted[3] = {}, firstMistake = 0;
  for (size_t k = 0; k < rows.size(); ++k) {
    const ReviewRow& r = rows[k];
    EXPECT_EQ(r.move, static_cast<int>(k) + 1);
    EXPECT_EQ(r.player, moves[k].first);
    EXPECT_EQ(r.line, moves[k].second);
    EXPECT_EQ(r.kind, "exact");
    EXPECT_EQ(r.loss, r.before - r.after);
    EXPECT_GE(r.loss, 0);
    counted[r.player] += 1;
    if (r.loss > 0) {
      mistakes[r.player] += 1;
      given[r.player] += r.loss;
      if (firstMistake == 0) firstMistake = r.move;
    }
  }
  ASSERT_EQ(rest.size(), 4u) << run.out;
  for (int p = 1; p <= 2; ++p) {
    EXPECT_EQ(rest[static_cast<size_t>(p - 1)], "player: " + std::to_string(p) + " moves: " +
                                                    std::to_string(counted[p]) + " mistakes: " +
                                                    std::to_string(mistakes[p]) + " boxes-given-up: " +
                                                    std::to_string(given[p]));
  }
  EXPECT_EQ(rest[2], "first-mistake: " + (firstMistake == 0 ? std::string("none") : std::to_string(firstMistake)));
  EXPECT_EQ(rest[3].rfind("turning-point: ", 0), 0u) << rest[3];

  // The grid may come from a first line of its own instead of the options.
  const ProgramRun headed = Cli("review " + WriteFile("headed.txt", "grid: 3 3\n" + play.out));
  EXPECT_EQ(headed.status, 0) << headed.err;
  EXPECT_EQ(headed.out, run.out);
}

TEST_F(CliTest, ReviewMarksValuesItCouldNotProveAsEstimatesWithStatusThree) {
  const ProgramRun play = Cli("play --across 5 --down 5 --p1 1 --p2 2 --rnd 0.4,0.2,0.9,0.7");
  ASSERT_EQ(play.status, 0) << play.err;
  const ProgramRun run = Cli("review " + WriteFile("game.txt", play.out) + " --across 5 --down 5 --limit 0.02");
  EXPECT_EQ(run.status, 3) << run.err;
  std::vector<std::string> rest;
  const std::vector<ReviewRow> rows = ReviewRows(run, rest);
  ASSERT_EQ(rows.size(), 60u);
  EXPECT_EQ(rows.front().kind, "estimate");
  EXPECT_EQ(rows.back().kind, "exact");  // one box left: nothing to search
  for (const ReviewRow& r : rows) {
    EXPECT_TRUE(r.kind == "exact" || r.kind == "estimate") << r.kind;
    EXPECT_EQ(r.loss, r.before - r.after);
    EXPECT_GE(r.loss, 0);
  }
}

TEST_F(CliTest, ReviewWithoutAGridIsAUsageError) {
  const std::string transcript = WriteFile("game.txt", "first: 1\nopening:\nmove: 1 1\nmove: 2 2\n");
  const ProgramRun run = Cli("review " + transcript);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("--across"), std::string::npos) << run.err;
}

// A 2 x 1 grid (lines 1 to 4 across, 5 to 7 down) that player 2 wins by both boxes.
constexpr const char* kShortGame =
    "first: 1\nopening:\nmove: 1 1\nmove: 2 3\nmove: 1 5\nmove: 2 6\nmove: 2 2\nmove: 1 4\nmove: 2 7\n"
    "score: 0 2\n";

struct DamagedTranscriptCase {
  const char* name;
  std::string transcript;
  const char* options;  // besides the transcript
  const char* error;    // what the message says
};

class CliDamagedTranscript : public CliTest, public ::testing::WithParamInterface<DamagedTranscriptCase> {};

TEST_F(CliTest, ReviewOfTheShortGameIsExact) {
  const ProgramRun run = Cli("review " + WriteFile("short.txt", kShortGame) + " --across 2 --down 1");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.Lines().at(0), "move: 1 player: 1 line: 1 before: 0 after: -2 loss: 2 exact");
  EXPECT_EQ(run.Lines().at(6), "move: 7 player: 2 line: 7 before: 1 after: 1 loss: 0 exact");
}

TEST_P(CliDamagedTranscript, IsRefusedWithTheMoveNamedAndExitStatusOne) {
  const DamagedTranscriptCase& c = GetParam();
  const std::string path = WriteFile("damaged.txt", c.transcript);
  const ProgramRun run = Cli("review " + path + " " + c.options);
  EXPECT_EQ(run.status, 1) << c.name << ": " << run.err;
  EXPECT_EQ(run.out, "") << c.name;
  EXPECT_EQ(run.err, "lattiko-cli: " + path + ": " + c.error + "\n") << c.name;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliDamagedTranscript,
    ::testing::Values(
        DamagedTranscriptCase{"empty", "", "--across 2 --down 1", "the transcript has no first: line"},
        DamagedTranscriptCase{"no first line", Replaced(kShortGame, "first: 1\n", ""), "--across 2 --down 1",
                              "line 1 of the transcript: opening: before the first: line"},
        DamagedTranscriptCase{"first player 3", Replaced(kShortGame, "first: 1", "first: 3"), "--across 2 --down 1",
                              "line 1 of the transcript: first: must be player 1 or 2"},
        DamagedTranscriptCase{"a word for a line", Replaced(kShortGame, "move: 2 3", "move: 2 x"),
                              "--across 2 --down 1", "line 4 of the transcript: move: needs whole numbers, not 'x'"},
        DamagedTranscriptCase{"a negative line", Replaced(kShortGame, "move: 2 3", "move: 2 -3"),
                              "--across 2 --down 1", "line 4 of the transcript: move: needs whole numbers, not '-3'"},
        DamagedTranscriptCase{"a line past the grid", Replaced(kShortGame, "move: 2 3", "move: 2 9"),
                              "--across 2 --down 1",
                              "move 2 (line 4 of the transcript): player 2, line 9: the grid's lines are 1 to 7"},
        DamagedTranscriptCase{"a line twice", Replaced(kShortGame, "move: 1 5", "move: 1 3"), "--across 2 --down 1",
                              "move 3 (line 5 of the transcript): player 1, line 3: the line is already drawn"},
        DamagedTranscriptCase{"the wrong player", Replaced(kShortGame, "move: 2 2", "move: 1 2"),
                              "--across 2 --down 1",
                              "move 5 (line 7 of the transcript): player 1, line 2: player 2 is to move"},
        DamagedTranscriptCase{"an opening line twice", Replaced(kShortGame, "opening:", "opening: 1"),
                              "--across 2 --down 1",
                              "move 1 (line 3 of the transcript): player 1, line 1: the line is already drawn"},
        DamagedTranscriptCase{"cut after a move", std::string(kShortGame).substr(0, std::string(kShortGame).find("move: 2 2")),
                              "--across 2 --down 1",
                              "the transcript ends after move 4 with 1 of 2 boxes untaken"},
        DamagedTranscriptCase{"cut inside a move", Replaced(kShortGame, "move: 2 7\nscore: 0 2\n", "move: 2"),
                              "--across 2 --down 1", "line 9 of the transcript: move: needs 2 numbers, not 1"},
        DamagedTranscriptCase{"a score the moves did not make", Replaced(kShortGame, "score: 0 2", "score: 1 1"),
                              "--across 2 --down 1", "score: 1 1 is not the score of the moves, 0 2"},
        DamagedTranscriptCase{"a line after the score", std::string(kShortGame) + "move: 1 1\n", "--across 2 --down 1",
                              "line 11 of the transcript: nothing may follow the score: line"},
        DamagedTranscriptCase{"a line of something else", Replaced(kShortGame, "opening:", "opening:\nhello"),
                              "--across 2 --down 1", "line 3 of the transcript: not a line of `play`: hello"},
        DamagedTranscriptCase{"a grid the options contradict", "grid: 3 1\n" + std::string(kShortGame),
                              "--across 2 --down 1",
                              "the transcript's grid: 3 1 is not the grid of --across and --down"},
        DamagedTranscriptCase{"a grid line late", Replaced(kShortGame, "opening:", "opening:\ngrid: 2 1"), "",
                              "line 3 of the transcript: grid: must be the first line"},
        DamagedTranscriptCase{"endless moves",
                              [] {
                                std::string moves = "first: 1\n";
                                for (int k = 0; k <= 32767; ++k) moves += "move: 1 1\n";
                                return moves;
                              }(),
                              "--across 2 --down 1", "line 32769 of the transcript: more moves than any grid has lines"},
        DamagedTranscriptCase{"the wrong grid", kShortGame, "--across 1 --down 1",
                              "move 3 (line 5 of the transcript): player 1, line 5: the grid's lines are 1 to 4"}),
    [](const ::testing::TestParamInfo<DamagedTranscriptCase>& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace lattiko
