// lattiko-cli match: many games between two computer players, as fast as possible.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <ostream>
#include <random>

#include "cli/CliArguments.h"
#include "cli/ComputerGame.h"
#include "cli/EngineSeat.h"
#include "cli/Verbs.h"
#include "storage/AtomicFile.h"

namespace lattiko::cli {

namespace {

constexpr int kMaxGames = 100000000;

// A progress line on standard error, once the match has run a second, then
// at most every half second; cleared away at the end.
class Progress {
 public:
  Progress(std::ostream& err, int games) : err_(err), games_(games), start_(Clock::now()), next_(start_ + kFirst) {}

  void Played(int done) {
    const Clock::time_point now = Clock::now();
    if (now < next_ && !(shown_ && done == games_)) return;
    next_ = now + kEvery;
    Show(done);
  }

  ~Progress() {
    if (shown_) err_ << "\n" << std::flush;
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kFirst{1000};
  static constexpr std::chrono::milliseconds kEvery{500};
  void Show(int done) {
    err_ << "\rmatch: " << done << " of " << games_ << " games played" << std::flush;
    shown_ = true;
  }

  std::ostream& err_;
  int games_;
  Clock::time_point start_, next_;
  bool shown_ = false;
};

volatile std::sig_atomic_t interrupted = 0;

extern "C" void NoteInterrupt(int) { interrupted = 1; }

// Ctrl+C while the match runs: the game in play is played out, then the
// totals so far are printed. A second Ctrl+C ends the program at once. A
// match started with interrupts ignored (in the background) leaves them so.
class InterruptWatch {
 public:
  InterruptWatch() {
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = NoteInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    struct sigaction before {};
    sigaction(SIGINT, nullptr, &before);
    if (before.sa_handler == SIG_IGN) return;  // started in the background: leave it so
    sigaction(SIGINT, &action, &before_);
    installed_ = true;
  }
  ~InterruptWatch() {
    if (installed_) sigaction(SIGINT, &before_, nullptr);
  }
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;
  bool Interrupted() const { return interrupted != 0; }

 private:
  struct sigaction before_ {};
  bool installed_ = false;
};

// The status of a program that ended on Ctrl+C.
constexpr int kExitInterrupted = 128 + SIGINT;

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

std::string Mean(long total, int games) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", games > 0 ? static_cast<double>(total) / games : 0.0);
  return text;
}

// What a match is asked to play.
struct MatchSetup {
  ComputerGameSetup game;
  int games = 0;
  std::uint64_t seed = 0;
  std::optional<std::string> transcripts;  // the folder each game is written to
};

MatchSetup ReadMatchSetup(const Arguments& args) {
  if (!args.Plain().empty()) throw UsageError("match takes no file or word: " + args.Plain().front());
  const ComputerGameSetup game = ReadComputerGameSetup(args);
  const int games = ParseInteger(args.Required("games"), 1, kMaxGames, "--games");
  const auto seedText = args.Value("seed");
  const std::uint64_t seed = seedText ? ParseUnsigned(*seedText, "--seed") : std::random_device{}();
  const auto transcripts = args.Value("transcripts");
  if (transcripts && transcripts->empty()) throw UsageError("--transcripts needs a folder");
  return {game, games, seed, transcripts};
}

// The players of a match and one generator for the whole match: the same
// seed plays the same games.
struct MatchPlayers {
  explicit MatchPlayers(const MatchSetup& m)
      : h(Seeded(m.seed), {}, HeadlessSound::Off),
        experts(m.game),
        engines(m.game.engines, m.game.expertSecondsPerMove) {}

  HeadlessGame h;
  const ExpertSeats experts;
  const EngineSeats engines;
};

// The results of the games played so far.
struct MatchTally {
  int wins[3] = {0, 0, 0};  // wins[0]: the draws
  long totals[3] = {0, 0, 0};
  int played = 0;
  std::vector<std::string> losses;  // a line for each game an engine lost by breaking the rules
};

// Plays game number `game`; one that cannot go on is said on err and gives
// no record.
std::optional<ComputerGameRecord> PlayGame(MatchPlayers& players, const ComputerGameSetup& setup, int game,
                                           std::ostream& out, std::ostream& err) {
  try {
    return PlayComputerGame(players.h, setup, players.experts.Players(), players.engines.Players());
  } catch (const GameStalled& stalled) {
    out << std::flush;
    err << "\nlattiko-cli: game " << game << " stopped: " << stalled.what() << "\n";
  } catch (const EngineCannotStart& failed) {
    out << std::flush;
    err << "\nlattiko-cli: " << failed.what() << "\n";
  }
  return std::nullopt;
}

// The higher score wins, unless a player lost by breaking the rules; 0 is a
// draw.
int WinnerOf(const ComputerGameRecord& record) {
  if (record.lostBy != 0) return 3 - record.lostBy;
  return record.score1 > record.score2 ? 1 : record.score2 > record.score1 ? 2 : 0;
}

// Counts game number `game` and prints its line.
void CountGame(MatchTally& tally, int game, const ComputerGameRecord& record, std::ostream& out) {
  const int winner = WinnerOf(record);
  if (record.lostBy != 0) {
    tally.losses.push_back("lost by player " + std::to_string(record.lostBy) + " in game " + std::to_string(game) +
                           ": " + record.lostReason);
  }
  tally.wins[winner] += 1;
  tally.totals[1] += record.score1;
  tally.totals[2] += record.score2;
  out << "game " << game << ": first " << record.first << " score " << record.score1 << " " << record.score2
      << (winner == 0 ? " draw" : " winner " + std::to_string(winner))
      << (record.lostBy != 0 ? " (player " + std::to_string(record.lostBy) + " lost by a fault)" : "") << "\n";
  tally.played = game;
}

// Writes game number `game` to FOLDER/game-N.txt; false, said on err, when
// it cannot be written.
bool WriteTranscript(const std::string& folder, const ComputerGameSetup& setup, int game,
                     const ComputerGameRecord& record, std::ostream& out, std::ostream& err) {
  const std::string path = folder + "/game-" + std::to_string(game) + ".txt";
  std::string reason;
  if (WriteFileAtomically(path, TranscriptOf(setup, record, true), reason)) return true;
  out << std::flush;
  err << "\nlattiko-cli: " << path << ": cannot be written: " << reason << "\n";
  return false;
}

// Plays the match's games, until Ctrl+C stops it; false when a game could
// not go on.
bool PlayGames(const MatchSetup& m, MatchPlayers& players, const InterruptWatch& interrupt, MatchTally& tally,
               std::ostream& out, std::ostream& err) {
  Progress progress(err, m.games);
  for (int game = 1; game <= m.games && !interrupt.Interrupted(); ++game) {
    const std::optional<ComputerGameRecord> record = PlayGame(players, m.game, game, out, err);
    if (!record) return false;
    CountGame(tally, game, *record, out);
    if (m.transcripts && !WriteTranscript(*m.transcripts, m.game, game, *record, out, err)) return false;
    progress.Played(game);
  }
  return true;
}

void PrintTotals(const MatchTally& tally, const MatchPlayers& players, std::ostream& out) {
  out << "wins: " << tally.wins[1] << " " << tally.wins[2] << "\n";
  out << "draws: " << tally.wins[0] << "\n";
  out << "mean scores: " << Mean(tally.totals[1], tally.played) << " " << Mean(tally.totals[2], tally.played) << "\n";
  if (players.experts.Any()) out << "longest expert move: " << Seconds(players.experts.LongestMove()) << " s\n";
  if (players.engines.Any()) out << "longest engine move: " << Seconds(players.engines.LongestMove()) << " s\n";
  for (const std::string& loss : tally.losses) out << loss << "\n";
}

int Match(const Arguments& args, std::ostream& out, std::ostream& err) {
  const MatchSetup m = ReadMatchSetup(args);
  MatchPlayers players(m);
  out << "seed: " << m.seed << "\n";
  MatchTally tally;
  const InterruptWatch interrupt;
  if (!PlayGames(m, players, interrupt, tally, out, err)) return 1;
  PrintTotals(tally, players, out);
  if (tally.played < m.games) {
    out << std::flush;
    err << "lattiko-cli: match interrupted after " << tally.played << " of " << m.games << " games\n";
    return kExitInterrupted;
  }
  return 0;
}

std::vector<VerbOption> MatchOptions() {
  std::vector<VerbOption> options = ComputerGameOptions();
  options.push_back({"games", "N", true, "how many games to play"});
  options.push_back({"seed", "S", false, "the random generator's seed; the same seed plays the same games"});
  options.push_back({"transcripts", "FOLDER", false,
                     "writes each game to FOLDER/game-N.txt as play prints it, after a grid: line, for review"});
  return options;
}

}  // namespace

const Verb kMatchVerb{"match", "", "many games between two computer players: prints each result and the totals",
                      MatchOptions(), Match};

}  // namespace lattiko::cli
