#include <algorithm>
#include <bit>
#include <cstdlib>

#include "solver/Sacrifices.h"

namespace lattiko::solver {

LineSet RedundantSacrifices(const SolverPosition& p, SacrificeSizes* sizes) {
  if (sizes != nullptr) {
    for (LineSet& size : sizes->bySize) size = 0;
    sizes->bounded = sizes->rings = sizes->forced = 0;
  }
  LineSet redundant = 0;
  // The boxes with two sides drawn whose chain is not followed yet.
  CoinSet unseen = p.TwoSided();
  while (!unseen.Empty()) {
    const int start = unseen.First();
    unseen.Clear(start);
    const LineSet open = p.CoinSides(start) & p.Undrawn();
    const int sides[2] = {std::countr_zero(open), 63 - std::countl_zero(open)};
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
        if (next == start) {
          ring = true;
          break;
        }
        if (next == kGround || p.Degree(next) != 2) {
          ends[way] = next;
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
    if (ring || boxes == 1 || (boxes >= 3 && (ends[0] != ends[1] || ends[0] == kGround))) {
      redundant |= lines & ~Bit(sides[0]);
      if (sizes == nullptr) continue;
      if (ring || boxes >= 3) {
        sizes->bounded |= Bit(sides[0]);
        sizes->atMost[sides[0]] = (ring ? 4 : 2) - boxes;
        sizes->chain[sides[0]] = lines;
        if (ring) sizes->rings |= Bit(sides[0]);
      } else {
        // Its other side takes the box.
        sizes->forced |= Bit(sides[0]);
        sizes->takes[sides[0]] = {static_cast<std::uint8_t>(sides[1]), kNoTake};
      }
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
