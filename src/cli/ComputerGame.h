#pragma once
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliArguments.h"
#include "headless/HeadlessGame.h"
#include "players/ExpertPlayer.h"

namespace lattiko::cli {

// The player type "expert" of the command line: not one of the game's
// levels, never stored in a game or the configuration.
inline constexpr int kExpert = 4;
// The player type "engine:COMMAND ARGS": another program, seated by the match.
inline constexpr int kEngine = 5;

// What the tool needs to know to set up a game between two computer players.
struct ComputerGameSetup {
  int across = 0;
  int down = 0;
  int type1 = 0;  // a computer level's code, kExpert or kEngine
  int type2 = 0;
  bool opening = false;
  double expertSecondsPerMove = 1.0;  // an engine's too
  std::array<std::vector<std::string>, 3> engines;  // an engine's words, by player
};

class EngineSeat;

// The expert players of a setup's seats, kept for a whole match so that
// their tables carry over from game to game.
class ExpertSeats {
 public:
  explicit ExpertSeats(const ComputerGameSetup& setup);
  ~ExpertSeats();
  std::array<ExpertPlayer*, 3> Players() const;
  bool Any() const { return experts_[1] != nullptr || experts_[2] != nullptr; }
  // The longest time an expert took for one move, in seconds.
  double LongestMove() const;

 private:
  std::array<std::unique_ptr<ExpertPlayer>, 3> experts_;
};

// What happened in one game.
struct ComputerGameRecord {
  int first = 0;
  std::vector<int> opening;                 // the opening's lines, in the order drawn
  std::vector<std::pair<int, int>> moves;   // (mover, line) for every line MakeMove drew
  int score1 = 0;
  int score2 = 0;
  int lostBy = 0;          // the player whose engine broke the rules, which ended the game
  std::string lostReason;  // and how
};

// The game as play prints it and review reads it: first:, opening:, a
// move: line for every line drawn and score:, each on a line of its own;
// after a grid: line when withGrid.
std::string TranscriptOf(const ComputerGameSetup& setup, const ComputerGameRecord& record, bool withGrid);

// Raised when the turn loop goes on asking for moves and no line is drawn.
struct GameStalled : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Whether a grid's counts and coordinates fit the game's 16-bit numbers
// without lowering it.
bool GridFitsSixteenBits(int across, int down);

// A new grid of exactly across x down boxes (never lowered to fit a field),
// the random opening when asked for, the first player drawn at random as a
// new game does, then the turn loop to the last box. An expert's seat is
// played by experts[player] (it sits there as Computer Cheat, so that the
// game's rules see a computer player), an engine's by engines[player] in
// the same way.
ComputerGameRecord PlayComputerGame(HeadlessGame& h, const ComputerGameSetup& setup,
                                    const std::array<ExpertPlayer*, 3>& experts = {},
                                    const std::array<EngineSeat*, 3>& engines = {});

// The options --across, --down, --p1, --p2, --opening and --move-limit, and
// their reader, which throws UsageError.
std::vector<VerbOption> ComputerGameOptions();
ComputerGameSetup ReadComputerGameSetup(const Arguments& args);
// "expert" or a computer level's code, else UsageError naming `what`.
int ParsePlayerType(const std::string& text, const std::string& what);

}  // namespace lattiko::cli
