#include "players/ExpertPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <new>
#include <optional>

#include "platform/MemoryLeft.h"
#include "solver/HeuristicSearch.h"
#include "solver/SolverPosition.h"
#include "solver/TableBudget.h"
#include "solver/WidePosition.h"

namespace lattiko {

namespace {

using Clock = std::chrono::steady_clock;

// The expert's own table: large enough for 5 x 5, cheap enough to clear.
constexpr std::size_t kExpertTableBytes = std::size_t{128} << 20;
// Of the time per move: the exact solver's share, and the share kept back
// for the rest of the move and for a busy machine.
constexpr double kSolveShare = 0.4;
constexpr double kMargin = 0.2;
// The wide search keeps back at least this much, in seconds: on a busy
// machine its thread can wait that long for a core once its time is up.
constexpr double kWideMarginSeconds = 0.07;

// Whether a line can be drawn that gives no box its third side.
bool HasSafeLine(const GameState& s) {
  const auto open = [&](int box) { return box == 0 || s.BoxTable[static_cast<size_t>(box)].BoxSides < 2; };
  for (int n = 1; n <= s.LineCount; ++n) {
    const LineRecord& l = s.LineTable[static_cast<size_t>(n)];
    if (l.LineDrawn == 0 && open(l.LineBoxAboveLeft) && open(l.LineBoxBelowRight)) return true;
  }
  return false;
}

}  // namespace

ExpertPlayer::ExpertPlayer(double secondsPerMove)
    : secondsPerMove_(secondsPerMove),
      solver_(solver::TableBytesWithin(kExpertTableBytes, QueryMemoryLeft(), 1)) {
  // Before the first move, so that no move waits for the system to give the
  // table its memory. A table that cannot be had leaves the expert its own
  // search: every solve then answers that memory is short.
  try {
    solver_.MakeTableNow();
  } catch (const std::bad_alloc&) {
  }
}

void ExpertPlayer::PlayTurn(Game& g) {
  if (g.LineCount - g.LinesDrawn > solver::kMaxWideLines) {
    cheat_.PlayTurn(g);
    return;
  }
  ComputerSeat::PlayTurn(g);
}

int ExpertPlayer::ChooseLine(const GameState& s, RandomSource& /*random*/, double seconds) {
  const Clock::time_point start = Clock::now();
  const auto after = [&](double share) {
    return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(share * seconds));
  };
  // Never more than half the time, never less than kMargin of it.
  const double wideMargin = std::clamp(kWideMarginSeconds, kMargin * seconds, 0.5 * seconds);
  const Clock::time_point wideDeadline = seconds > 0 ? after(1.0 - wideMargin / seconds) : start;
  const int cheat = cheat_.ChooseLine(s, cheatRandom_, seconds);
  int chosen = cheat;
  // The positions left for the depth-limited search after the solver's
  // (0: no limit, and never 0 where there is one).
  const auto searchNodes = [&](std::uint64_t solverNodes) {
    if (positionsPerMove_ <= 0) return 0L;
    return std::max(1L, positionsPerMove_ - static_cast<long>(solverNodes));
  };

  const std::optional<solver::SolverPosition> position = solver::SolverPosition::FromGame(s);
  // On a board too large for the solver from the start, the fight over the
  // last safe lines goes to the wide search whole: the solver does not
  // finish so many lines in a move's time.
  if (position && !(s.LineCount > solver::kMaxSolverLines && HasSafeLine(s))) {
    solver::SolveLimits limits;
    limits.seconds = kSolveShare * seconds;
    if (positionsPerMove_ > 0) limits.nodes = static_cast<std::uint64_t>(std::max(1.0, kSolveShare * positionsPerMove_));
    limits.bestLines = solver::SolveLimits::BestLines::One;
    limits.cancel = &CancelFlag();
    const solver::SolveResult solved = solver_.Solve(s, limits);
    if (solved.solved && !solved.bestLines.empty()) {
      chosen = solved.bestLines.front();
    } else if (!CancelFlag() && s.LineCount > solver::kMaxSolverLines) {
      // The same board where the solver does not finish: the wide search.
      chosen = ChooseWide(s, cheat, wideDeadline, searchNodes(solved.nodes));
    } else if (!CancelFlag()) {
      int compare = -1;
      for (int i = 0; i < position->LineCount(); ++i) {
        if (position->Line(i).gameLine == cheat) compare = i;
      }
      solver::HeuristicSearch search(*position, solver_.Table());
      const solver::HeuristicSearch::Choice choice =
          search.Choose(compare, after(1.0 - kMargin), &CancelFlag(), searchNodes(solved.nodes));
      if (choice.line >= 0) chosen = position->Line(choice.line).gameLine;
    }
  } else if (!CancelFlag()) {
    chosen = ChooseWide(s, cheat, wideDeadline, searchNodes(0));
  }
  longestMove_ = std::max(longestMove_, std::chrono::duration<double>(Clock::now() - start).count());
  return chosen;
}

int ExpertPlayer::ChooseWide(const GameState& s, int cheat, std::chrono::steady_clock::time_point deadline,
                             long maxNodes) {
  const std::optional<solver::WidePosition> wide = solver::WidePosition::FromGame(s);
  if (!wide) return cheat;
  int compare = -1;
  for (int i = 0; i < wide->LineCount(); ++i) {
    if (wide->GameLine(i) == cheat) compare = i;
  }
  if (!wideSearch_) wideSearch_ = std::make_unique<solver::WideSearch>();
  const solver::WideSearch::Choice choice = wideSearch_->Choose(*wide, compare, deadline, &CancelFlag(), maxNodes);
  return choice.line >= 0 ? wide->GameLine(choice.line) : cheat;
}

}  // namespace lattiko
