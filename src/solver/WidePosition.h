#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "state/GameState.h"

namespace lattiko::solver {

// The most undrawn lines the expert's wide search takes.
inline constexpr int kMaxWideLines = 256;

// A set of up to kMaxWideLines lines (or boxes), one bit each.
struct WideSet {
  static constexpr int kWords = kMaxWideLines / 64;
  std::array<std::uint64_t, kWords> words{};

  void Set(int i) { words[static_cast<size_t>(i >> 6)] |= std::uint64_t{1} << (i & 63); }
  void Clear(int i) { words[static_cast<size_t>(i >> 6)] &= ~(std::uint64_t{1} << (i & 63)); }
  bool Has(int i) const { return (words[static_cast<size_t>(i >> 6)] >> (i & 63) & 1) != 0; }
  bool Empty() const {
    std::uint64_t any = 0;
    for (const std::uint64_t w : words) any |= w;
    return any == 0;
  }
  int Count() const {
    int n = 0;
    for (const std::uint64_t w : words) n += std::popcount(w);
    return n;
  }
  // Calls f with each member, lowest first.
  template <class F>
  void ForEach(F f) const {
    for (int k = 0; k < kWords; ++k) {
      for (std::uint64_t bits = words[static_cast<size_t>(k)]; bits != 0; bits &= bits - 1) {
        f(64 * k + std::countr_zero(bits));
      }
    }
  }
};

// The game as the expert's wide search sees it, for boards with more
// undrawn lines than the exact solver takes: only the undrawn lines,
// numbered afresh, and the boxes not yet taken ("coins") with the number of
// their undrawn sides (their "degree"). The rules are the exact solver's: a
// box whose last side is drawn is taken and leaves the game. Each position
// also keeps a 64-bit hash of every line drawn in the game, the same
// whatever the order, for a table that lasts from move to move.
class WidePosition {
 public:
  static constexpr std::uint16_t kGround = 0xFFFF;
  static constexpr std::uint16_t kNoLine = 0xFFFF;

  // The position of a game, or nothing when more than kMaxWideLines lines
  // are undrawn.
  static std::optional<WidePosition> FromGame(const GameState& s);

  int LineCount() const { return static_cast<int>(gameLines_.size()); }
  int GameLine(int line) const { return gameLines_[static_cast<size_t>(line)]; }
  const std::array<std::uint16_t, 2>& Ends(int line) const { return ends_[static_cast<size_t>(line)]; }
  bool IsDrawn(int line) const { return !undrawn_.Has(line); }
  const WideSet& Undrawn() const { return undrawn_; }
  int UndrawnCount() const { return undrawnCount_; }

  int CoinCount() const { return static_cast<int>(degree_.size()); }
  int Degree(int coin) const { return degree_[static_cast<size_t>(coin)]; }
  // The game's box number of a coin.
  int GameBox(int coin) const { return gameBoxes_[static_cast<size_t>(coin)]; }
  // The undrawn lines around a coin when the position was made (kNoLine
  // fills the rest).
  const std::array<std::uint16_t, 4>& CoinLines(int coin) const { return coinLines_[static_cast<size_t>(coin)]; }
  int OtherEnd(int line, int coin) const {
    const std::array<std::uint16_t, 2>& e = Ends(line);
    return e[0] == coin ? e[1] : e[0];
  }
  // The one undrawn side of a coin of degree 1.
  int OpenSide(int coin) const;
  // The undrawn side other than line of a coin of degree 2.
  int OtherSide(int coin, int line) const;

  int Remaining() const { return remaining_; }
  int CapturableCount() const { return capturable_.Count(); }
  // Boxes with three sides drawn, and with fewer than two.
  const WideSet& Capturable() const { return capturable_; }
  int BranchCount() const { return branchCount_; }
  // A line that gives nothing away: no box beside it has two sides drawn.
  bool IsSafe(int line) const {
    for (const std::uint16_t end : Ends(line)) {
      if (end != kGround && Degree(end) < 3) return false;
    }
    return true;
  }

  std::uint64_t Hash() const { return hash_; }

  // Draws an undrawn line; returns the boxes it completes (0, 1 or 2).
  int Play(int line) {
    undrawn_.Clear(line);
    --undrawnCount_;
    hash_ ^= keys_[static_cast<size_t>(line)];
    const std::array<std::uint16_t, 2>& e = Ends(line);
    return Lower(e[0]) + Lower(e[1]);
  }
  // Takes back the line Play drew last.
  void Undo(int line) {
    undrawn_.Set(line);
    ++undrawnCount_;
    hash_ ^= keys_[static_cast<size_t>(line)];
    const std::array<std::uint16_t, 2>& e = Ends(line);
    Raise(e[0]);
    Raise(e[1]);
  }

  // The game's board geometry, for ordering lines by their place.
  int BoxesAcross() const { return across_; }
  int BoxesDown() const { return down_; }

 private:
  int Lower(std::uint16_t coin) {
    if (coin == kGround) return 0;
    const int d = --degree_[coin];
    if (d == 2) {
      --branchCount_;
    } else if (d == 1) {
      capturable_.Set(coin);
    } else if (d == 0) {
      capturable_.Clear(coin);
      --remaining_;
      return 1;
    }
    return 0;
  }
  void Raise(std::uint16_t coin) {
    if (coin == kGround) return;
    const int d = ++degree_[coin];
    if (d == 3) {
      ++branchCount_;
    } else if (d == 1) {
      ++remaining_;
      capturable_.Set(coin);
    } else if (d == 2) {
      capturable_.Clear(coin);
    }
  }

  std::vector<int> gameLines_;
  std::vector<std::array<std::uint16_t, 2>> ends_;
  std::vector<std::uint64_t> keys_;
  std::vector<std::uint8_t> degree_;
  std::vector<int> gameBoxes_;
  std::vector<std::array<std::uint16_t, 4>> coinLines_;
  WideSet undrawn_;
  WideSet capturable_;
  int undrawnCount_ = 0;
  int remaining_ = 0;
  int branchCount_ = 0;
  int across_ = 0;
  int down_ = 0;
  std::uint64_t hash_ = 0;
};

// The hash key of one of the game's lines.
std::uint64_t WideLineKey(int gameLine);

}  // namespace lattiko::solver
