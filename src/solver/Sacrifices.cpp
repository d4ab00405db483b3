#include <algorithm>
#include <bit>
#include <cstdlib>

#include "solver/Sacrifices.h"

namespace lattiko::solver {

namespace {

// The undrawn lines between two boxes with two sides drawn, that is those
// along which a chain goes on.
LineSet LinesWithinChains(const SolverPosition& p) {
  LineSet once = 0, twice = 0;
  const CoinSet& twoSided = p.TwoSided();
  for (size_t w = 0; w < 2; ++w) {
    for (std::uint64_t bits = twoSided.words[w]; bits != 0; bits &= bits - 1) {
      const LineSet sides = p.CoinSides(64 * static_cast<int>(w) + std::countr_zero(bits));
      twice |= once & sides;
      once |= sides;
    }
  }
  return twice & p.Undrawn();
}

}  // namespace

LineSet RedundantSacrifices(const SolverPosition& p, SacrificeSizes* sizes) {
  if (sizes != nullptr) {
    for (LineSet& size : sizes->bySize) size = 0;
    sizes->bounded = sizes->rings = sizes->forced = 0;
  }
  LineSet redundant = 0;
  // Most chains are single boxes, known as such without following them.
  const LineSet within = LinesWithinChains(p);
  // The boxes with two sides drawn whose chain is not followed yet.
  CoinSet unseen = p.TwoSided();
  while (!unseen.Empty()) {
    const int start = unseen.First();
    unseen.Clear(start);
    const LineSet open = p.CoinSides(start) & p.Undrawn();
    const int sides[2] = {std::countr_zero(open), 63 - std::countl_zero(open)};
    if ((open & within) == 0) {
      redundant |= Bit(sides[1]);
      if (sizes == nullptr) continue;
      // Either side gives the box; the other side takes it.
      sizes->bySize[0] |= open;
      sizes->forced |= Bit(sides[0]);
      sizes->takes[sides[0]] = {static_cast<std::uint8_t>(sides[1]), kNoTake};
      continue;
    }
    LineSet lines = 0;
    int boxes = 1;
    int ends[2] = {kGround, kGround};
    int inner = -1;  // a line between two boxes of the chain: in a chain of two, its middle
    bool ring = false;
    for (int way = 0; way < 2 && !ring; ++way) {
      int from = start, line = sides[way];
      for (;;) {
        lines |= Bit(line);
        const int next = p.OtherEnd(line, from);
        if ((within & Bit(line)) == 0) {
          ends[way] = next;
          break;
        }
        if (next == start) {
          ring = true;
          break;
        }
        unseen.Clear(next);
        ++boxes;
        inner = line;
        line = p.OtherSide(next, line);
        from = next;
      }
    }
    if (sizes != nullptr) sizes->bySize[std::min(boxes, kSacrificeSizes) - 1] |= lines;
    if (ring || (boxes >= 3 && (ends[0] != ends[1] || ends[0] == kGround))) {
      redundant |= lines & ~Bit(sides[0]);
      if (sizes == nullptr) continue;
      sizes->bounded |= Bit(sides[0]);
      sizes->atMost[sides[0]] = (ring ? 4 : 2) - boxes;
      sizes->chain[sides[0]] = lines;
      if (ring) sizes->rings |= Bit(sides[0]);
    } else if (boxes == 2) {
      // The end lines are redundant; the middle one makes the opponent take
      // both boxes with them.
      const LineSet endLines = lines & ~Bit(inner);
      redundant |= endLines;
      if (sizes == nullptr) continue;
      sizes->forced |= Bit(inner);
      sizes->takes[inner] = {static_cast<std::uint8_t>(std::countr_zero(endLines)),
                             static_cast<std::uint8_t>(63 - std::countl_zero(endLines))};
    }
  }
  return redundant;
}

Bounds LongSacrificeBounds(int taken, int decided, int lowestV, int highestV) {
  const int low = decided + lowestV, high = decided + highestV;
  const int most = std::max(std::abs(low), std::abs(high));
  const int least = low <= 0 && high >= 0 ? 0 : std::min(std::abs(low), std::abs(high));
  return {-taken - most, -taken - least};
}

}  // namespace lattiko::solver
