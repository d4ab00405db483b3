#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/SimpleEndgame.h"
#include "solver/SolverPosition.h"

namespace lattiko::solver {

// The exact value, without a search, of a position with no box to take in
// which one or two boxes (the "branches") have three or four sides
// undrawn. Every other box has two sides undrawn and lies on a string of
// such boxes (of 0 boxes or more) from a branch to the edge, to the other
// branch or back to itself (a "loop"), or on a separate chain or ring. The
// value depends only on how the strings join the branches and on their
// lengths: the boxes play alike as coins on strings whatever their shape
// on the board. A move is one of:
// - opening a separate chain or ring: as in SimpleEndgame;
// - the line of a string of 0 boxes: nothing is given, its ends lose a
//   side, the turn passes;
// - opening a string of k boxes between different ends: the opponent takes
//   them and each end loses a side, or, from k = 3 up, takes all but the
//   last two and hands those over with the line that takes the last one,
//   which costs the same sides: either way the same board is left, the
//   opponent or the opener to move (the chain rule of SimpleEndgame).
//   Wherever a string of three or more is opened that board is the same;
//   one of two is opened between its boxes, never worse for the opener.
// - opening a loop of L boxes at a branch of four sides: the branch loses
//   two sides but keeps two or more all the while, so nothing goes on
//   through it: taken like a chain of L;
// - opening a loop of L boxes at a branch of three sides: once both ends of
//   the loop are taken the branch has one side left and is taken too, and
//   the string after it: wherever the loop is opened, the boxes go as one
//   chain of L + 1 + that string, the last two of which may be handed over,
//   and the string's far end loses a side.
// A branch down to two sides is a box of a string: its two strings and
// itself join into one (a ring where they are one loop).
// The capture rules are those of CaptureRules, which the search uses
// everywhere else.
class BranchEndgame {
 public:
  explicit BranchEndgame(SimpleEndgame& simple) : simple_(simple) {}
  // Sets value (for the player to move) and returns true when the position
  // is one of those; false otherwise. The position must have no box to take.
  bool Value(const SolverPosition& p, int& value);

  static constexpr int kMostBranches = 2;
  static constexpr int kEdge = -1;
  // A string of boxes with two sides undrawn between two ends (a branch's
  // number or kEdge), from <= to, and what kind of string that makes (kept,
  // for boards are put in order and keyed by it).
  struct Strand {
    int from, to, length, kind;
  };
  // Separate chains and rings, coded as in SimpleEndgame, ascending. Each
  // takes two undrawn lines or more of the 64 at most.
  struct Components {
    static constexpr int kMost = kMaxSolverLines / 2;
    std::array<unsigned char, kMost> codes{};
    int size = 0;
    void Insert(unsigned char code);
    void Erase(int index);
  };
  // Strings between branches 0 to branches - 1, each branch with three or
  // four sides (sides, the strands' ends at it), in order of what they join
  // and then of length, and separate chains and rings.
  struct Strings {
    int branches = 0;
    int count = 0;
    std::array<int, kMostBranches> sides{};
    std::array<Strand, 4 * kMostBranches> strands{};
    Components components;
  };
  int ValueOf(const Strings& s);

 private:
  // The board left once strand index is gone and its ends have lost a side
  // each (or, for a loop at a branch of three sides, once the loop, the
  // branch and its third strand are gone).
  static Strings Without(const Strings& s, int index);
  // The whole description of a board, the same for every numbering of
  // its branches: the number of branches and of strands, the number of
  // strands of each kind, their lengths, the components' codes (never 0),
  // zeros after.
  struct Key {
    std::array<std::uint64_t, 4> words{};
    bool operator==(const Key& other) const { return words == other.words; }
  };
  // False when the description does not fit.
  static bool KeyOf(const Strings& s, Key& key);

  // The values of the boards met, by key: open addressing, so that a
  // look-up costs a hash and a compare or two and an entry no allocation.
  // A key's first byte is never 0 (a keyed board has a branch), so an
  // empty slot is all zeros.
  class Values {
   public:
    // Null when the key is not held.
    const int* Find(const Key& key) const;
    // Starts afresh once it holds limit keys.
    void Insert(const Key& key, int value, std::size_t limit);

   private:
    struct Slot {
      Key key;
      int value = 0;
    };
    std::size_t SlotOf(const Key& key) const;
    void Grow();
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    int shift_ = 64;  // a hash's bits past those of a slot's number
  };

  SimpleEndgame& simple_;
  // Up to about a hundred thousand boards (some 10 MB of slots) for a 5 x 5
  // position of 40 lines; beyond this many the table starts afresh, so that
  // its memory stays within some 20 MB a search.
  static constexpr std::size_t kMostValues = std::size_t{1} << 18;
  Values values_;
};

}  // namespace lattiko::solver
