#pragma once
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "solver/BranchEndgame.h"
#include "solver/BusyPositions.h"
#include "solver/CaptureRules.h"
#include "solver/Sacrifices.h"
#include "solver/SimpleEndgame.h"
#include "solver/SolverPosition.h"
#include "solver/Symmetries.h"
#include "solver/TranspositionTable.h"

namespace lattiko::solver {

// When a search must stop: a flag any thread may raise (and the search
// raises itself at the deadline), a second flag for the current test only.
struct StopSignal {
  std::atomic<bool> all{false};
  std::atomic<bool> test{false};
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
  // Raised from outside (a window's cancel); may be null.
  const std::atomic<bool>* cancel = nullptr;
  // 0: no limit. Every thread adds its nodes to spent as it goes.
  std::uint64_t nodeBudget = 0;
  std::atomic<std::uint64_t> spent{0};
};

// One thread's alpha-beta search on its own copy of the position, over the
// shared table. Values are net boxes for the player to move, of the boxes
// still to be taken. Where boxes can be taken only the lines of
// CaptureChoices are searched; elsewhere every line but those that
// RedundantSacrifices or the edge sides of a box make redundant. A position
// in which every box has exactly two sides drawn is valued by SimpleEndgame
// at once, one with one or two boxes of three or four sides undrawn by
// BranchEndgame.
class Search {
 public:
  // From lookUpChildrenFrom undrawn lines up, the table is asked about
  // every child before any is searched. Beside other threads, busy holds
  // the positions they are searching (else null), and from deferFrom
  // undrawn lines up, down to deferPlies lines below the position run, a
  // line whose position is busy is put off, unless it is a node's first
  // line.
  Search(const SolverPosition& root, const Symmetries& symmetries, TranspositionTable& table, StopSignal& stop,
         int lookUpChildrenFrom, BusyPositions* busy = nullptr, int deferFrom = 0, int deferPlies = kMaxSolverLines);

  SolverPosition& Position() { return position_; }
  // The value of the position if it lies in (alpha, beta); otherwise a bound
  // on the side of the window it fails to (fail-soft). Meaningless when
  // Stopped().
  int Run(int alpha, int beta);
  bool Stopped() const { return stopped_; }
  std::uint64_t Nodes() const { return nodes_; }

 private:
  int AlphaBeta(int alpha, int beta);
  // Where boxes can be taken.
  int Captures(int alpha, int beta);
  // Where every chain that can be taken is at its decision.
  int Decide(const CaptureChoices& choices, int alpha, int beta);
  struct ChildBounds;
  // The value to the mover of drawing line, where no box can be taken;
  // known: what is known of the position's children.
  int AfterLine(int line, const ChildBounds& known, int alpha, int beta);
  bool CheckStop();
  // Raises the stop when the deadline has passed.
  bool PastDeadline();
  // What is known of a position's children before any is searched: what
  // the table holds, and the most that a long sacrifice can net.
  struct ChildBounds {
    LineSet giving = 0;  // the lines that give boxes away
    int cut = -1;  // a line proved worth at least beta to the mover, or -1
    int cutValue = 0;
    LineSet failing = 0;  // lines proved worth no more than alpha
    std::array<int, kMaxSolverLines> failValue{};  // what they are worth at most
    // Long sacrifices: all of them is taken, or all but the last two (four)
    // and those handed over, which leaves the board with every line of the
    // chain drawn either way (their chains and sizes in sacrifices).
    LineSet chains = 0;
    // The sacrifices listed, whose forced takes the walk along the chains
    // found (in sacrifices): no line of them needs looking at again.
    LineSet walked = 0;
    SacrificeSizes sacrifices;
  };
  // Write the lines in the order they are tried and return their number:
  // the lines among those given of each group in turn, each by centrality;
  // safe lines; the sacrifices worth trying among lines, adding those that
  // cannot net more than alpha to known.failing.
  int InOrder(const LineSet (&groups)[kSacrificeSizes], LineSet among, int* out) const;
  int SafeLinesInOrder(LineSet lines, int* out) const;
  int SacrificesInOrder(LineSet lines, int alpha, int* out, ChildBounds& known) const;
  // The table's key of the position after line, and the boxes the opponent
  // takes first (when line gives boxes away that must be taken); false when
  // the position after line is one of captures, which the table does not hold.
  // known: what is known of the position's children.
  bool ChildKey(int line, const ChildBounds& known, LineSet& key, int& given) const;
  // ChildKey of a line that gives boxes away, kept apart so that the
  // common case stays small.
  bool KeyAfterTakes(int line, const ChildBounds& known, LineSet& key, int& given) const;
  // When every box that a line giving boxes away gives must be taken, the
  // lines that take them and their number; otherwise 0.
  int ForcedTakesOf(int line, const ChildBounds& known, int (&takes)[2]) const;
  // The table's key of the position with lines drawn as well.
  LineSet KeyWithDrawn(LineSet lines) const;
  // Looks up the position after each of moves: after a safe line, or after
  // a sacrifice and the taking of what it gives, when that is forced. Sets
  // out.cut and adds to out.failing. Sacrifices are listed, and so looked
  // up, only once every safe line has failed: where a safe line settles
  // the position, looking them up costs more than it saves.
  void LookUpChildren(int count, const int* moves, int alpha, int beta, ChildBounds& out);
  // Play and Undo on the position, keeping its symmetric images and its
  // count of undrawn lines.
  int Draw(int line) {
    symmetries_.Toggle(images_, line, position_.Drawn());
    --undrawn_;
    return position_.Play(line);
  }
  void Erase(int line) {
    symmetries_.Toggle(images_, line, position_.Drawn());
    ++undrawn_;
    position_.Undo(line);
  }

  SolverPosition position_;
  const Symmetries& symmetries_;
  TranspositionTable& table_;
  StopSignal& stop_;
  SimpleEndgame endgame_;
  BranchEndgame branchEndgame_{endgame_};
  Symmetries::Images images_;
  int undrawn_ = 0;
  int lookUpChildrenFrom_;
  BusyPositions* busy_;
  int deferFrom_;
  int deferPlies_;
  int deferDownTo_ = 0;  // the fewest undrawn lines at which to defer in this run
  // One set of capture choices per number of undrawn lines: the recursion
  // never meets the same count twice on one path.
  std::array<CaptureChoices, kMaxSolverLines + 1> captureChoices_;
  std::array<ChildBounds, kMaxSolverLines + 1> childBounds_;
  std::uint64_t nodes_ = 0;
  std::uint64_t reported_ = 0;
  bool stopped_ = false;
  // The lines by centrality, nearest the middle first.
  std::vector<int> order_;
  std::array<int, kMaxSolverLines> rank_{};  // each line's place in order_
};

}  // namespace lattiko::solver
