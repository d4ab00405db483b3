// lattiko-cli match: many games between two computer players, as fast as possible.
#include <chrono>
#include <csignal>
#include <cstdio>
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

int Match(const Arguments& args, std::ostream& out, std::ostream& err) {
  if (!args.Plain().empty()) throw UsageError("match takes no file or word: " + args.Plain().front());
  const ComputerGameSetup setup = ReadComputerGameSetup(args);
  const int games = ParseInteger(args.Required("games"), 1, kMaxGames, "--games");
  const auto seedText = args.Value("seed");
  const std::uint64_t seed = seedText ? ParseUnsigned(*seedText, "--seed") : std::random_device{}();
  const auto transcripts = args.Value("transcripts");
  if (transcripts && transcripts->empty()) throw UsageError("--transcripts needs a folder");

  // One generator for the whole match: the same seed plays the same games.
  HeadlessGame h(Seeded(seed), {}, HeadlessSound::Off);
  const ExpertSeats experts(setup);
  const EngineSeats engines(setup.engines, setup.expertSecondsPerMove);
  std::vector<std::string> losses;  // a line for each game an engine lost by breaking the rules
  out << "seed: " << seed << "\n";
  int wins[3] = {0, 0, 0};
  long totals[3] = {0, 0, 0};
  int played = 0;
  const InterruptWatch interrupt;
  {
    Progress progress(err, games);
    for (int game = 1; game <= games && !interrupt.Interrupted(); ++game) {
      ComputerGameRecord record;
      try {
        record = PlayComputerGame(h, setup, experts.Players(), engines.Players());
      } catch (const GameStalled& stalled) {
        out << std::flush;
        err << "\nlattiko-cli: game " << game << " stopped: " << stalled.what() << "\n";
        return 1;
      } catch (const EngineCannotStart& failed) {
        out << std::flush;
        err << "\nlattiko-cli: " << failed.what() << "\n";
        return 1;
      }
      int winner = record.score1 > record.score2 ? 1 : record.score2 > record.score1 ? 2 : 0;
      if (record.lostBy != 0) {
        winner = 3 - record.lostBy;
        losses.push_back("lost by player " + std::to_string(record.lostBy) + " in game " + std::to_string(game) +
                         ": " + record.lostReason);
      }
      wins[winner] += 1;
      totals[1] += record.score1;
      totals[2] += record.score2;
      out << "game " << game << ": first " << record.first << " score " << record.score1 << " " << record.score2
          << (winner == 0 ? " draw" : " winner " + std::to_string(winner))
          << (record.lostBy != 0 ? " (player " + std::to_string(record.lostBy) + " lost by a fault)" : "") << "\n";
      if (transcripts) {
        const std::string path = *transcripts + "/game-" + std::to_string(game) + ".txt";
        std::string reason;
        if (!WriteFileAtomically(path, TranscriptOf(setup, record, true), reason)) {
          out << std::flush;
          err << "\nlattiko-cli: " << path << ": cannot be written: " << reason << "\n";
          return 1;
        }
      }
      played = game;
      progress.Played(game);
    }
  }
  out << "wins: " << wins[1] << " " << wins[2] << "\n";
  out << "draws: " << wins[0] << "\n";
  out << "mean scores: " << Mean(totals[1], played) << " " << Mean(totals[2], played) << "\n";
  if (experts.Any()) out << "longest expert move: " << Seconds(experts.LongestMove()) << " s\n";
  if (engines.Any()) out << "longest engine move: " << Seconds(engines.LongestMove()) << " s\n";
  for (const std::string& loss : losses) out << loss << "\n";
  if (played < games) {
    out << std::flush;
    err << "lattiko-cli: match interrupted after " << played << " of " << games << " games\n";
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
