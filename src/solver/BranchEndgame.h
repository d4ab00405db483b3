#pragma once
#include <string>
#include <unordered_map>

#include "solver/SimpleEndgame.h"
#include "solver/SolverPosition.h"

namespace lattiko::solver {

// The exact value, without a search, of a position with no box to take in
// which exactly one box (the "branch") has three or four sides undrawn. Its
// undrawn sides lead along strings of boxes with two sides undrawn either
// to the edge ("arms", of 0 boxes or more) or back to the branch ("loops",
// of 3 boxes or more); the other boxes form separate chains and rings. The
// value depends only on those lengths. A move is one of:
// - opening a separate chain or ring: as in SimpleEndgame;
// - the line of an arm of 0 boxes: nothing is given, the branch loses a
//   side, the turn passes;
// - opening an arm of k boxes: the opponent takes them and the branch loses
//   a side, or, from k = 3 up, takes all but the last two and hands those
//   over with the line that takes the last one, which costs the branch the
//   same side: either way the same board is left, the opponent or the
//   opener to move (the chain rule of SimpleEndgame). An arm of two is
//   opened between its boxes, never worse for the opener than at an end.
// - opening a loop of L boxes, with a branch of four sides: the branch
//   loses two sides but keeps two or more all the while, so nothing goes on
//   through it: taken like a chain of L;
// - opening a loop of L boxes, with a branch of three sides: once both ends
//   of the loop are taken the branch has one side left and is taken too,
//   and its arm after it: wherever the loop is opened, the boxes go as one
//   chain of L + 1 + the arm, the last two of which may be handed over.
// A branch down to two sides is a box of a chain (its two arms and itself)
// or of a ring (its loop and itself).
// The capture rules are those of CaptureRules, which the search uses
// everywhere else.
class BranchEndgame {
 public:
  explicit BranchEndgame(SimpleEndgame& simple) : simple_(simple) {}
  // Sets value (for the player to move) and returns true when the position
  // is one of those; false otherwise. The position must have no box to take.
  bool Value(const SolverPosition& p, int& value);

  // The value of a branch with arms and loops of these lengths (each
  // ascending, three or four sides in all), beside separate chains and
  // rings (coded as in SimpleEndgame, ascending).
  int ValueOf(const std::string& arms, const std::string& loops, const std::string& components);

 private:
  // The value of what is left once the branch has lost the arm or loop at
  // index of arms or loops.
  int WithoutArm(const std::string& arms, size_t index, const std::string& loops, const std::string& components);
  int WithoutLoop(const std::string& arms, const std::string& loops, size_t index, const std::string& components);
  // Where the branch has two sides left: it joins what they lead to.
  int Joined(const std::string& arms, const std::string& loops, const std::string& components);

  SimpleEndgame& simple_;
  std::unordered_map<std::string, int> values_;
};

}  // namespace lattiko::solver
