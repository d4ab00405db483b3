#include "cli/ComputerGame.h"

#include "cli/CliArguments.h"
#include "cli/EngineSeat.h"

#include <algorithm>
#include <string>

#include "driver/GameDriver.h"
#include "core/NewGame.h"
#include "state/Numbers.h"
#include "core/RandomOpening.h"

namespace lattiko::cli {

namespace {

// Turn-loop activity (pointer changes, paints) allowed between two lines:
// far more than any real turn needs.
constexpr long kActivityWithoutALine = 1000000;

int LineCountOf(int across, int down) { return (down + 1) * across + (across + 1) * down; }

}  // namespace

int ParsePlayerType(const std::string& text, const std::string& what) {
  if (text == "expert") return kExpert;
  return ParseInteger(text, ComputerAverage, ComputerCheat, what);
}

bool GridFitsSixteenBits(int across, int down) {
  // The board plus a spacing of margin each way stays within the largest
  // coordinate, and the line count within the largest count.
  return (across + 2) * 25 <= kMaxInteger && (down + 2) * 25 <= kMaxInteger &&
         LineCountOf(across, down) <= kMaxInteger;
}

std::vector<VerbOption> ComputerGameOptions() {
  return {
      {"across", "A", true, "the grid's width in boxes"},
      {"down", "D", true, "the grid's height in boxes"},
      {"p1", "T", true,
       "player 1's type: 1 Computer Average, 2 Computer Intelligent, 3 Computer Cheat, or expert (the exact "
       "solver where it finishes in time, else a chain-counting search), or in match \"engine:COMMAND ARGS\", a "
       "program speaking the Go Text Protocol (words split at spaces, no quoting, no shell)"},
      {"p2", "T", true, "player 2's type, as for --p1"},
      {"opening", nullptr, false, "starts from a random opening, as the Draw command does"},
      {"move-limit", "SECONDS", false,
       "an expert's or an engine's time per move (default 1); an engine over twice that loses the game"},
  };
}

ComputerGameSetup ReadComputerGameSetup(const Arguments& args) {
  ComputerGameSetup setup;
  setup.across = ParseInteger(args.Required("across"), 1, kMaxInteger, "--across");
  setup.down = ParseInteger(args.Required("down"), 1, kMaxInteger, "--down");
  if (!GridFitsSixteenBits(setup.across, setup.down)) {
    throw UsageError("a grid of " + std::to_string(setup.across) + " x " + std::to_string(setup.down) +
                     " boxes is too large: its line count and coordinates must stay within 32767");
  }
  for (int p = 1; p <= 2; ++p) {
    const std::string option = "--p" + std::to_string(p);
    const std::string text = args.Required(option.substr(2));
    int& type = p == 1 ? setup.type1 : setup.type2;
    if (text.rfind("engine:", 0) == 0) {
      type = kEngine;
      setup.engines[static_cast<size_t>(p)] = EngineWords(text.substr(7));
      if (setup.engines[static_cast<size_t>(p)].empty()) throw UsageError(option + " engine: names no program");
    } else {
      type = ParsePlayerType(text, option);
    }
  }
  setup.opening = args.Has("opening");
  if (const auto limit = args.Value("move-limit")) {
    const auto timed = [](int type) { return type == kExpert || type == kEngine; };
    if (!timed(setup.type1) && !timed(setup.type2)) throw UsageError("--move-limit is for an expert or an engine");
    setup.expertSecondsPerMove = ParseSeconds(*limit, "--move-limit");
  }
  return setup;
}

ExpertSeats::ExpertSeats(const ComputerGameSetup& setup) {
  if (setup.type1 == kExpert) experts_[1] = std::make_unique<ExpertPlayer>(setup.expertSecondsPerMove);
  if (setup.type2 == kExpert) experts_[2] = std::make_unique<ExpertPlayer>(setup.expertSecondsPerMove);
}

ExpertSeats::~ExpertSeats() = default;

std::array<ExpertPlayer*, 3> ExpertSeats::Players() const {
  return {nullptr, experts_[1].get(), experts_[2].get()};
}

double ExpertSeats::LongestMove() const {
  double longest = 0;
  for (const auto& e : experts_) {
    if (e) longest = std::max(longest, e->LongestMove());
  }
  return longest;
}

std::string TranscriptOf(const ComputerGameSetup& setup, const ComputerGameRecord& record, bool withGrid) {
  std::string text;
  if (withGrid) text += "grid: " + std::to_string(setup.across) + " " + std::to_string(setup.down) + "\n";
  text += "first: " + std::to_string(record.first) + "\nopening:";
  for (const int line : record.opening) text += " " + std::to_string(line);
  text += "\n";
  for (const auto& [player, line] : record.moves) {
    text += "move: " + std::to_string(player) + " " + std::to_string(line) + "\n";
  }
  text += "score: " + std::to_string(record.score1) + " " + std::to_string(record.score2) + "\n";
  return text;
}

ComputerGameRecord PlayComputerGame(HeadlessGame& h, const ComputerGameSetup& setup,
                                    const std::array<ExpertPlayer*, 3>& experts,
                                    const std::array<EngineSeat*, 3>& engines) {
  Game& g = h.g();
  ComputerGameRecord record;
  long activity = 0;
  g.onOpeningLine = [&](int line) { record.opening.push_back(line); };
  g.onLineDrawn = [&](int line, int player) {
    activity = 0;
    record.moves.emplace_back(player, line);
  };
  h.field.onChanged = [&] {
    if (++activity > kActivityWithoutALine) {
      throw GameStalled("player " + std::to_string(g.CurrentPlayer) + " is asked again and again and draws no line");
    }
  };

  const int types[3] = {0, setup.type1, setup.type2};
  GivenSeats seats{};
  for (std::size_t p = 1; p <= 2; ++p) {
    if (types[p] == kExpert) seats[p] = experts[p];
    if (types[p] == kEngine) seats[p] = engines[p];
    g.PlayerType[p] = types[p] == kExpert || types[p] == kEngine ? ComputerCheat : types[p];
    g.ExpertSeat[p] = false;
  }
  g.BoxesAcross = setup.across;
  g.BoxesDown = setup.down;
  h.SizeFieldFor(setup.across, setup.down);
  NewGame(g);
  if (setup.opening) DrawRandomOpening(g);
  record.first = DrawFirstPlayer(g);
  // The first player is drawn: the loop starts as it resumes a set-up game,
  // without drawing again.
  g.GamePaused = true;
  try {
    for (EngineSeat* engine : engines) {
      if (engine != nullptr) engine->GameStarts(g);
    }
    RunGame(g, seats);
  } catch (const EngineForfeit& forfeit) {
    record.lostBy = forfeit.player;
    record.lostReason = forfeit.what();
  }

  record.score1 = g.PlayerScore[1];
  record.score2 = g.PlayerScore[2];
  g.onOpeningLine = nullptr;
  g.onLineDrawn = nullptr;
  h.field.onChanged = nullptr;
  return record;
}

}  // namespace lattiko::cli
