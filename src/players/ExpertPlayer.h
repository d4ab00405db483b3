#pragma once
#include <chrono>
#include <memory>

#include "platform/SeededRandomSource.h"
#include "players/ComputerSeat.h"
#include "players/LevelPlayer.h"
#include "solver/Solver.h"
#include "solver/WideSearch.h"

namespace lattiko {

// The strongest computer player, "expert": it plays the exact solver's best
// line when the position can be solved within its time per move, and
// otherwise the line a depth-limited search with a chain-counting
// evaluation prefers, never one worse by that search than Computer Cheat's
// choice. On a board of more than 64 lines that search is the wide one
// (solver/WideSearch), which also takes the positions of more than 64
// undrawn lines the solver does not. It keeps the tables of both from move
// to move and game to game.
// In the turn loop it thinks on a worker thread (ComputerSeat::PlayTurn),
// and a pause, a quit or the window's closing cancels its search.
class ExpertPlayer : public ComputerSeat {
 public:
  explicit ExpertPlayer(double secondsPerMove = 1.0);

  int ChooseLine(const GameState& s, RandomSource& random, double seconds) override;
  // While more lines are undrawn than its searches take (kMaxWideLines), a
  // turn is Computer Cheat's whole turn, with its waits and capture runs:
  // asked line by line, Cheat would plan each capture afresh and lose its
  // control.
  void PlayTurn(Game& g) override;
  double SecondsPerMove() const override { return secondsPerMove_; }
  // Bounds each move's thinking by the positions its searches visit as well
  // as by its time (0, the default: by time alone); the exact solver has
  // its share of them, the depth-limited search the rest. Unlike time, it
  // plays the same game again on any machine, however busy, where the time
  // per move is ample.
  void LimitPositionsPerMove(long positions) { positionsPerMove_ = positions; }

  // The longest time one answer took so far, in seconds.
  double LongestMove() const { return longestMove_; }

 private:
  // The wide search's line for position s, or cheat where it has none.
  int ChooseWide(const GameState& s, int cheat, std::chrono::steady_clock::time_point deadline, long maxNodes);

  double secondsPerMove_;
  long positionsPerMove_ = 0;
  solver::Solver solver_;
  // The search of boards beyond the solver, with its table, made when
  // first needed.
  std::unique_ptr<solver::WideSearch> wideSearch_;
  // Computer Cheat, asked for the line the expert must not fall below, with
  // a random source of its own, so that the expert's answers repeat.
  LevelPlayer cheat_{ComputerCheat};
  SeededRandomSource cheatRandom_{1};
  double longestMove_ = 0;
};

}  // namespace lattiko
