#include "solver/WideRules.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lattiko::solver {

namespace {

constexpr int kEdge = WidePosition::kGround;
// The most sets of components ChainsValue values exactly.
constexpr long kMostExactSets = 512;

}  // namespace

void FindWideCaptureChoices(const WidePosition& p, WideCaptureChoices& out) {
  out.runLength = 0;
  out.decisionCount = 0;
  out.assured = -p.Remaining();
  bool alwaysTaken = false;
  p.Capturable().ForEach([&](int coin) {
    if (alwaysTaken) return;
    const int side = p.OpenSide(coin);
    const int next = p.OtherEnd(side, coin);
    if (next == kEdge || p.Degree(next) != 2) {
      out.run[0] = side;
      out.runLength = 1;
      alwaysTaken = true;
    }
  });
  if (alwaysTaken) return;

  // Every box that can be taken starts a chain: follow each of them.
  WideSet farEnds;     // boxes reached as the far end of a chain already followed
  int chainBoxes = 0;  // in every chain
  int fewestLeft = -1; // boxes at the smallest decision (2 or 4), -1 for none
  std::array<int, kMaxWideLines> path{};  // path[k] takes the chain's (k+1)-th box
  p.Capturable().ForEach([&](int coin) {
    if (farEnds.Has(coin)) return;
    int pathLength = 0;
    const int take = p.OpenSide(coin);
    path[static_cast<size_t>(pathLength++)] = take;
    int line = take, current = p.OtherEnd(take, coin);
    int boxes = 2;
    bool bothEnds = false;
    for (;;) {
      const int onward = p.OtherSide(current, line);
      path[static_cast<size_t>(pathLength++)] = onward;
      const int end = p.OtherEnd(onward, current);
      if (end == kEdge) break;
      const int d = p.Degree(end);
      if (d >= 3) break;
      ++boxes;
      if (d == 1) {
        bothEnds = true;
        farEnds.Set(end);
        break;
      }
      line = onward;
      current = end;
    }
    chainBoxes += boxes;
    // A chain of three with both ends open has no decision: its second box
    // goes with its third.
    const int leftAtDecision = bothEnds ? 4 : 2;
    if (boxes >= leftAtDecision && (fewestLeft < 0 || leftAtDecision < fewestLeft)) fewestLeft = leftAtDecision;
    if (boxes == leftAtDecision) {
      out.decisions[static_cast<size_t>(out.decisionCount++)] = {take, path[1]};
    } else if (out.runLength == 0) {
      out.runLength = std::max(1, boxes - leftAtDecision);
      std::copy(path.begin(), path.begin() + out.runLength, out.run.begin());
    }
  });
  const int rest = p.Remaining() - chainBoxes;
  out.assured = fewestLeft >= 0 ? chainBoxes - fewestLeft : chainBoxes - rest;
}

WideSet RedundantWideSacrifices(const WidePosition& p) {
  WideSet redundant;
  WideSet seen;
  for (int start = 0; start < p.CoinCount(); ++start) {
    if (p.Degree(start) != 2 || seen.Has(start)) continue;
    seen.Set(start);
    int sides[2], k = 0;
    for (const std::uint16_t line : p.CoinLines(start)) {
      if (line != WidePosition::kNoLine && !p.IsDrawn(line)) sides[k++] = line;
    }
    std::vector<int> lines;
    int boxes = 1;
    int ends[2] = {kEdge, kEdge};
    bool ring = false;
    for (int way = 0; way < 2 && !ring; ++way) {
      int from = start, line = sides[way];
      for (;;) {
        lines.push_back(line);
        const int next = p.OtherEnd(line, from);
        if (next == start) {
          ring = true;
          break;
        }
        if (next == kEdge || p.Degree(next) != 2) {
          ends[way] = next;
          break;
        }
        seen.Set(next);
        ++boxes;
        line = p.OtherSide(next, line);
        from = next;
      }
    }
    if (ring || boxes == 1 || (boxes >= 3 && (ends[0] != ends[1] || ends[0] == kEdge))) {
      for (const int line : lines) {
        if (line != sides[0]) redundant.Set(line);
      }
    } else if (boxes == 2) {
      for (const int line : lines) {
        const std::array<std::uint16_t, 2>& e = p.Ends(line);
        const bool middle = e[0] != kEdge && e[1] != kEdge && p.Degree(e[0]) == 2 && p.Degree(e[1]) == 2;
        if (!middle) redundant.Set(line);
      }
    }
  }
  return redundant;
}

std::string WideComponents(const WidePosition& p) {
  std::string components;
  std::vector<int> stack;
  std::vector<unsigned char> seen(static_cast<size_t>(p.CoinCount()), 0);
  for (int start = 0; start < p.CoinCount(); ++start) {
    if (p.Degree(start) == 0 || seen[static_cast<size_t>(start)] != 0) continue;
    seen[static_cast<size_t>(start)] = 1;
    stack.assign(1, start);
    int boxes = 0;
    bool ring = true;  // no edge line and every box with two sides drawn
    while (!stack.empty()) {
      const int coin = stack.back();
      stack.pop_back();
      ++boxes;
      if (p.Degree(coin) != 2) ring = false;
      for (const std::uint16_t line : p.CoinLines(coin)) {
        if (line == WidePosition::kNoLine || p.IsDrawn(line)) continue;
        const int next = p.OtherEnd(line, coin);
        if (next == kEdge) {
          ring = false;
          continue;
        }
        if (seen[static_cast<size_t>(next)] == 0) {
          seen[static_cast<size_t>(next)] = 1;
          stack.push_back(next);
        }
      }
    }
    const int length = std::min(boxes, 127);
    components.push_back(static_cast<char>(ring && length >= 4 ? SimpleEndgame::kRing + length : length));
  }
  std::sort(components.begin(), components.end(),
            [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
  return components;
}

namespace {

// One stretch of boxes with two sides drawn between two ends, each the edge
// or a box with more than two sides undrawn (a junction).
struct Arm {
  int boxes;
  int ends[2];
  bool gone = false;
};

void PushCode(std::string& codes, int boxes, bool ring) {
  const int length = std::min(boxes, 127);
  codes.push_back(static_cast<char>(ring && length >= 4 ? SimpleEndgame::kRing + length : length));
}

// The chains of a group with junctions, as they come apart in play: the
// shortest stretch at a junction is opened first, on its own; a junction
// left with two stretches joins them (and itself) into one.
void SplitGroup(const WidePosition& p, const std::vector<int>& group, std::string& codes) {
  std::vector<Arm> arms;
  std::vector<int> junctions;
  for (const int coin : group) {
    if (p.Degree(coin) >= 3) junctions.push_back(coin);
  }
  WideSet walked;  // the lines of the stretches found
  for (const int j : junctions) {
    for (const std::uint16_t first : p.CoinLines(j)) {
      if (first == WidePosition::kNoLine || p.IsDrawn(first) || walked.Has(first)) continue;
      Arm arm{0, {j, kEdge}};
      int from = j, line = first;
      for (;;) {
        walked.Set(line);
        const int next = p.OtherEnd(line, from);
        if (next == kEdge || p.Degree(next) != 2) {
          arm.ends[1] = next;
          break;
        }
        ++arm.boxes;
        line = p.OtherSide(next, line);
        from = next;
      }
      arms.push_back(arm);
    }
  }
  std::vector<int> degree(junctions.size());
  const auto junctionIndex = [&](int coin) {
    return static_cast<int>(std::find(junctions.begin(), junctions.end(), coin) - junctions.begin());
  };
  for (size_t k = 0; k < junctions.size(); ++k) degree[k] = p.Degree(junctions[k]);
  int left = static_cast<int>(junctions.size());
  // A junction left with fewer than three stretches is no junction: its box
  // joins them.
  const auto resolve = [&](int junction) {
    const int k = junctionIndex(junction);
    int& d = degree[static_cast<size_t>(k)];
    if (d >= 3) return;
    d = 3;  // resolved once only
    --left;
    int joined[2], found = 0;
    for (size_t a = 0; a < arms.size(); ++a) {
      if (arms[a].gone) continue;
      for (const int e : arms[a].ends) {
        if (e == junction && found < 2) joined[found++] = static_cast<int>(a);
      }
    }
    if (found == 0) {
      PushCode(codes, 1, false);
      return;
    }
    Arm& one = arms[static_cast<size_t>(joined[0])];
    if (found == 1) {  // one stretch: the box is its end
      ++one.boxes;
      (one.ends[0] == junction ? one.ends[0] : one.ends[1]) = kEdge;
      return;
    }
    if (joined[0] == joined[1]) {  // a loop through the junction: a ring
      one.gone = true;
      PushCode(codes, one.boxes + 1, true);
      return;
    }
    Arm& other = arms[static_cast<size_t>(joined[1])];
    const int far0 = one.ends[0] == junction ? one.ends[1] : one.ends[0];
    const int far1 = other.ends[0] == junction ? other.ends[1] : other.ends[0];
    one.boxes += other.boxes + 1;
    one.ends[0] = far0;
    one.ends[1] = far1;
    other.gone = true;
  };
  while (left > 0) {
    // The shortest stretch at a junction still standing is opened.
    int shortest = -1;
    for (size_t a = 0; a < arms.size(); ++a) {
      if (arms[a].gone || (arms[a].ends[0] == kEdge && arms[a].ends[1] == kEdge)) continue;
      if (shortest < 0 || arms[a].boxes < arms[static_cast<size_t>(shortest)].boxes) shortest = static_cast<int>(a);
    }
    if (shortest < 0) break;
    Arm& opened = arms[static_cast<size_t>(shortest)];
    opened.gone = true;
    PushCode(codes, opened.boxes, false);
    for (const int end : opened.ends) {
      if (end != kEdge) --degree[static_cast<size_t>(junctionIndex(end))];
    }
    for (const int end : opened.ends) {
      if (end != kEdge) resolve(end);
    }
  }
  for (const Arm& arm : arms) {
    if (!arm.gone) PushCode(codes, arm.boxes, false);
  }
}

}  // namespace

std::string WideChains(const WidePosition& p) {
  std::string codes;
  std::vector<int> group;
  std::vector<unsigned char> seen(static_cast<size_t>(p.CoinCount()), 0);
  for (int start = 0; start < p.CoinCount(); ++start) {
    if (p.Degree(start) == 0 || seen[static_cast<size_t>(start)] != 0) continue;
    seen[static_cast<size_t>(start)] = 1;
    group.assign(1, start);
    bool junction = false, edge = false;
    for (size_t i = 0; i < group.size(); ++i) {
      const int coin = group[i];
      if (p.Degree(coin) >= 3) junction = true;
      for (const std::uint16_t line : p.CoinLines(coin)) {
        if (line == WidePosition::kNoLine || p.IsDrawn(line)) continue;
        const int next = p.OtherEnd(line, coin);
        if (next == kEdge) {
          edge = true;
        } else if (seen[static_cast<size_t>(next)] == 0) {
          seen[static_cast<size_t>(next)] = 1;
          group.push_back(next);
        }
      }
    }
    if (junction) {
      SplitGroup(p, group, codes);
    } else {
      PushCode(codes, static_cast<int>(group.size()), !edge);
    }
  }
  std::sort(codes.begin(), codes.end(),
            [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
  return codes;
}

int ChainsValue(const std::string& components, SimpleEndgame& endgame) {
  // The exact value tries every set of components that can be left: fine
  // for a few, too many when the board holds many chains of different
  // lengths.
  long sets = 1;
  for (size_t i = 0, j; i < components.size(); i = j) {
    for (j = i; j < components.size() && components[j] == components[i];) ++j;
    sets *= static_cast<long>(j - i + 1);
    if (sets > kMostExactSets) break;
  }
  if (sets <= kMostExactSets) return endgame.ValueOf(components);
  // Else: the short chains are opened first, the smallest first, each
  // given to the other player; whoever must then open a long chain or a
  // ring gives the other the long chains' controlled value (all their boxes
  // but 4 for each chain but the last and 8 for each ring), or nothing when
  // that is not worth keeping control.
  int shortNet = 0, shortCount = 0, longBoxes = 0, chains = 0, rings = 0;
  for (const char c : components) {
    const unsigned char code = static_cast<unsigned char>(c);
    if (code >= SimpleEndgame::kRing) {
      longBoxes += code - SimpleEndgame::kRing;
      ++rings;
    } else if (code <= 2) {
      shortNet += shortCount % 2 == 0 ? -code : code;
      ++shortCount;
    } else {
      longBoxes += code;
      ++chains;
    }
  }
  const int kept = chains > 0 ? 4 * (chains - 1) + 8 * rings : 8 * (rings - 1);
  const int controlled = chains + rings > 0 ? std::max(0, longBoxes - kept) : 0;
  return shortNet + (shortCount % 2 == 0 ? -controlled : controlled);
}

int EstimateWideValue(WidePosition& p, SimpleEndgame& endgame, int fills, bool split) {
  std::array<int, kMaxWideLines> safe{};
  int safeCount = 0;
  p.Undrawn().ForEach([&](int line) {
    if (p.IsSafe(line)) safe[static_cast<size_t>(safeCount++)] = line;
  });
  std::array<int, kMaxWideLines> played{};
  std::uint64_t random = p.Hash() | 1;
  int total = 0;
  for (int fill = 0; fill < fills; ++fill) {
    // The first fill in line order, the others in orders drawn from the
    // position's hash, so that an estimate repeats.
    if (fill > 0) {
      for (int i = safeCount - 1; i > 0; --i) {
        random ^= random << 13;
        random ^= random >> 7;
        random ^= random << 17;
        std::swap(safe[static_cast<size_t>(i)], safe[static_cast<size_t>(random % static_cast<std::uint64_t>(i + 1))]);
      }
    }
    int count = 0;
    for (int i = 0; i < safeCount; ++i) {
      const int line = safe[static_cast<size_t>(i)];
      if (!p.IsSafe(line)) continue;
      p.Play(line);
      played[static_cast<size_t>(count++)] = line;
    }
    const int opener = ChainsValue(split ? WideChains(p) : WideComponents(p), endgame);
    for (int i = count - 1; i >= 0; --i) p.Undo(played[static_cast<size_t>(i)]);
    total += count % 2 == 0 ? opener : -opener;
  }
  return total / fills;
}

}  // namespace lattiko::solver
