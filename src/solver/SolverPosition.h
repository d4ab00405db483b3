#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "state/GameState.h"

namespace lattiko::solver {

// A set of the solver's lines, one bit each.
using LineSet = std::uint64_t;
inline constexpr int kMaxSolverLines = 64;
// Untaken boxes touch at most two boxes per undrawn line.
inline constexpr int kMaxCoins = 2 * kMaxSolverLines;
// The end of a line on the edge of the board.
inline constexpr std::uint8_t kGround = 255;

inline constexpr LineSet Bit(int line) { return LineSet{1} << line; }

// One line of the solver's position: the game's number and the two boxes it
// separates, as the solver numbers them (kGround on the edge).
struct SolverLine {
  int gameLine = 0;
  std::array<std::uint8_t, 2> ends{kGround, kGround};
};

// A set of boxes, one bit each.
struct CoinSet {
  std::array<std::uint64_t, 2> words{0, 0};
  void Set(int coin) { words[static_cast<size_t>(coin >> 6)] |= std::uint64_t{1} << (coin & 63); }
  void Clear(int coin) { words[static_cast<size_t>(coin >> 6)] &= ~(std::uint64_t{1} << (coin & 63)); }
  // The lowest box in the set; the set must not be empty. Inline: every
  // walk along the chains starts from it.
  int First() const { return words[0] != 0 ? std::countr_zero(words[0]) : 64 + std::countr_zero(words[1]); }
  bool Empty() const { return (words[0] | words[1]) == 0; }
};

// The game as the solver sees it: the lines that can still matter (every line
// of a board of at most 64 lines, otherwise only the undrawn ones, numbered
// afresh), the boxes not yet taken ("coins") with the number of their undrawn
// sides (their "degree"), and the drawn lines as one bit set. The score so far
// does not matter for the rest of the game, so it is not kept.
//
// Lines are drawn and taken back like moves on a board (Play, Undo); a box
// whose last side is drawn is taken and leaves the game.
class SolverPosition {
 public:
  // The position of a game, or nothing when more than 64 lines are undrawn.
  static std::optional<SolverPosition> FromGame(const GameState& s);

  int LineCount() const { return static_cast<int>(lines_.size()); }
  const SolverLine& Line(int line) const { return lines_[static_cast<size_t>(line)]; }
  // Every line as one set, and the drawn ones.
  LineSet AllLines() const { return all_; }
  LineSet Drawn() const { return drawn_; }
  LineSet Undrawn() const { return all_ & ~drawn_; }
  bool IsDrawn(int line) const { return (drawn_ & Bit(line)) != 0; }
  // Whether the solver's lines are the game's lines 1 to LineCount in order.
  bool NumberedAsTheGame() const { return numberedAsGame_; }

  int CoinCount() const { return static_cast<int>(degree_.size()); }
  int Degree(int coin) const { return degree_[static_cast<size_t>(coin)]; }
  // The lines around a coin (up to four; kNoLine where a side is not kept).
  const std::array<std::uint8_t, 4>& CoinLines(int coin) const { return coinLines_[static_cast<size_t>(coin)]; }
  // The same lines as one set.
  LineSet CoinSides(int coin) const { return coinSides_[static_cast<size_t>(coin)]; }
  // The coins at the far end of line from coin (kGround on the edge).
  int OtherEnd(int line, int coin) const {
    const SolverLine& l = Line(line);
    return l.ends[0] == coin ? l.ends[1] : l.ends[0];
  }
  // The one undrawn side of a coin of degree 1.
  int OpenSide(int coin) const {
    const LineSet open = CoinSides(coin) & ~drawn_;
    return open != 0 ? std::countr_zero(open) : kNoLine;
  }
  // The undrawn side other than line of a coin of degree 2.
  int OtherSide(int coin, int line) const { return std::countr_zero(CoinSides(coin) & ~drawn_ & ~Bit(line)); }

  // Boxes not yet taken, boxes with three sides drawn (capturable), boxes
  // with fewer than two sides drawn.
  int Remaining() const { return remaining_; }
  int CapturableCount() const { return capturableCount_; }
  const CoinSet& Capturable() const { return capturable_; }
  int BranchCount() const { return branchCount_; }
  // Boxes with exactly two sides drawn.
  const CoinSet& TwoSided() const { return twoSided_; }

  // Draws an undrawn line; returns the boxes it completes (0, 1 or 2).
  int Play(int line) {
    drawn_ |= Bit(line);
    const SolverLine& l = Line(line);
    return Lower(l.ends[0]) + Lower(l.ends[1]);
  }
  // Takes back the line Play drew last.
  void Undo(int line) {
    drawn_ &= ~Bit(line);
    const SolverLine& l = Line(line);
    Raise(l.ends[0]);
    Raise(l.ends[1]);
  }

  // The game's box number of a coin, and its board geometry.
  int GameBox(int coin) const { return gameBoxes_[static_cast<size_t>(coin)]; }
  int BoxesAcross() const { return across_; }
  int BoxesDown() const { return down_; }

  static constexpr std::uint8_t kNoLine = 255;

 private:
  int Lower(std::uint8_t coin) {
    if (coin == kGround) return 0;
    const int d = --degree_[coin];
    if (d == 2) {
      --branchCount_;
      twoSided_.Set(coin);
    } else if (d == 1) {
      twoSided_.Clear(coin);
      ++capturableCount_;
      capturable_.Set(coin);
    } else if (d == 0) {
      --capturableCount_;
      capturable_.Clear(coin);
      --remaining_;
      return 1;
    }
    return 0;
  }
  void Raise(std::uint8_t coin) {
    if (coin == kGround) return;
    const int d = ++degree_[coin];
    if (d == 3) {
      ++branchCount_;
      twoSided_.Clear(coin);
    } else if (d == 1) {
      ++remaining_;
      ++capturableCount_;
      capturable_.Set(coin);
    } else if (d == 2) {
      --capturableCount_;
      capturable_.Clear(coin);
      twoSided_.Set(coin);
    }
  }

  std::vector<SolverLine> lines_;
  std::vector<std::uint8_t> degree_;
  std::vector<std::array<std::uint8_t, 4>> coinLines_;
  std::vector<LineSet> coinSides_;
  std::vector<int> gameBoxes_;
  LineSet all_ = 0;
  LineSet drawn_ = 0;
  CoinSet capturable_;
  CoinSet twoSided_;
  int remaining_ = 0;
  int capturableCount_ = 0;
  int branchCount_ = 0;
  int across_ = 0;
  int down_ = 0;
  bool numberedAsGame_ = false;
};

// How near each line lies to the middle of the board: larger is nearer
// (1000 less the distance in half box widths).
void LineCentrality(const SolverPosition& p, std::array<int, kMaxSolverLines>& centrality);
// The same for one line by the game's number, on a board of across x down boxes.
int GameLineCentrality(int gameLine, int across, int down);

}  // namespace lattiko::solver
