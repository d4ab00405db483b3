#pragma once
#include <string>
#include <unordered_map>

#include "solver/SolverPosition.h"

namespace lattiko::solver {

// The exact value of a position in which every box left has exactly two
// sides drawn: the board is then a set of separate chains (ending on the
// edge at both ends) and rings, and every line gives boxes away. The value
// depends only on the lengths of the chains and rings, and is found by
// trying each kind of component as the one to open:
// - a single box: the opponent takes it and moves on;
// - two boxes: opened in the middle, so the opponent takes both and moves on
//   (opened at an end the opponent could also decline them);
// - a chain of n >= 3 (opened anywhere) or a ring of n: the opponent takes
//   all of it and moves on, or all but the last two (four in a ring) and
//   leaves the rest to the opener, who moves on.
// The values of sets of components are kept from call to call.
class SimpleEndgame {
 public:
  // The value for the player to move; the position must be such a set.
  int Value(const SolverPosition& p);

  // The value of a set of chain and ring lengths (a string of codes: a
  // chain of n as n, a ring of n as kRing + n), in ascending order.
  int ValueOf(const std::string& components);

  static constexpr unsigned char kRing = 128;

  // The chains and rings of the boxes in coins, each of which has two sides
  // drawn and lies on a chain or ring of such boxes alone, in ascending
  // order of their codes.
  static std::string ComponentsOf(const SolverPosition& p, CoinSet coins);
  // The value to whoever opens a component (by its code) of those left,
  // when the board without it is worth after to whoever moves on it.
  static int OpenerValue(unsigned char code, int after);

 private:
  std::unordered_map<std::string, int> values_;
};

}  // namespace lattiko::solver
