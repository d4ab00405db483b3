#include "players/ExpertPlayer.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <optional>

#include "platform/MemoryLeft.h"
#include "solver/HeuristicSearch.h"
#include "solver/SolverPosition.h"
#include "solver/TableBudget.h"

namespace lattiko {

namespace {

using Clock = std::chrono::steady_clock;

// The expert's own table: large enough for 5 x 5, cheap enough to clear.
constexpr std::size_t kExpertTableBytes = std::size_t{128} << 20;
// Of the time per move: the exact solver's share, and the share kept back
// for the rest of the move and for a busy machine.
constexpr double kSolveShare = 0.4;
constexpr double kMargin = 0.2;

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
  if (g.LineCount - g.LinesDrawn > solver::kMaxSolverLines) {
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
  const int cheat = cheat_.ChooseLine(s, cheatRandom_, seconds);
  int chosen = cheat;

  const std::optional<solver::SolverPosition> position = solver::SolverPosition::FromGame(s);
  if (position) {
    solver::SolveLimits limits;
    limits.seconds = kSolveShare * seconds;
    limits.bestLines = solver::SolveLimits::BestLines::One;
    limits.cancel = &CancelFlag();
    const solver::SolveResult solved = solver_.Solve(s, limits);
    if (solved.solved && !solved.bestLines.empty()) {
      chosen = solved.bestLines.front();
    } else if (!CancelFlag()) {
      int compare = -1;
      for (int i = 0; i < position->LineCount(); ++i) {
        if (position->Line(i).gameLine == cheat) compare = i;
      }
      solver::HeuristicSearch search(*position, solver_.Table());
      const solver::HeuristicSearch::Choice choice = search.Choose(compare, after(1.0 - kMargin), &CancelFlag());
      if (choice.line >= 0) chosen = position->Line(choice.line).gameLine;
    }
  }
  longestMove_ = std::max(longestMove_, std::chrono::duration<double>(Clock::now() - start).count());
  return chosen;
}

}  // namespace lattiko
