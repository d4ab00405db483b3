#include "solver/SimpleEndgame.h"

#include <algorithm>

namespace lattiko::solver {

int SimpleEndgame::Value(const SolverPosition& p) {
  // Every box left has two sides drawn.
  return ValueOf(ComponentsOf(p, p.TwoSided()));
}

std::string SimpleEndgame::ComponentsOf(const SolverPosition& p, CoinSet unseen) {
  // unseen: the boxes whose chain or ring is not followed yet.
  std::string components;
  while (!unseen.Empty()) {
    const int start = unseen.First();
    unseen.Clear(start);
    // Walk both ways from the box along its two undrawn sides.
    int boxes = 1;
    bool ring = false;
    int sides[2];
    int k = 0;
    for (const std::uint8_t line : p.CoinLines(start)) {
      if (line != SolverPosition::kNoLine && !p.IsDrawn(line)) sides[k++] = line;
    }
    for (int way = 0; way < 2 && !ring; ++way) {
      int from = start, line = sides[way];
      for (;;) {
        const int next = p.OtherEnd(line, from);
        if (next == kGround) break;
        if (next == start) {
          ring = true;
          break;
        }
        unseen.Clear(next);
        ++boxes;
        line = p.OtherSide(next, line);
        from = next;
      }
    }
    components.push_back(static_cast<char>(ring ? kRing + boxes : boxes));
  }
  std::sort(components.begin(), components.end(),
            [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
  return components;
}

int SimpleEndgame::OpenerValue(unsigned char code, int after) {
  if (code >= kRing) {
    const int n = code - kRing;
    return -std::max(n + after, n - 8 - after);
  }
  if (code <= 2) return -code - after;
  return -std::max(code + after, code - 4 - after);
}

int SimpleEndgame::ValueOf(const std::string& components) {
  if (components.empty()) return 0;
  if (const auto it = values_.find(components); it != values_.end()) return it->second;
  int best = -1000;
  for (size_t i = 0; i < components.size(); ++i) {
    if (i > 0 && components[i] == components[i - 1]) continue;
    const unsigned char code = static_cast<unsigned char>(components[i]);
    std::string rest = components;
    rest.erase(i, 1);
    // For whoever moves once this one is gone.
    best = std::max(best, OpenerValue(code, ValueOf(rest)));
  }
  values_.emplace(components, best);
  return best;
}

}  // namespace lattiko::solver
