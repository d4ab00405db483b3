#include "solver/BranchEndgame.h"

#include <algorithm>

namespace lattiko::solver {

namespace {

void SortCodes(std::string& codes) {
  std::sort(codes.begin(), codes.end(),
            [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
}

std::string Without(const std::string& codes, size_t index) {
  std::string rest = codes;
  rest.erase(index, 1);
  return rest;
}

}  // namespace

bool BranchEndgame::Value(const SolverPosition& p, int& value) {
  if (p.BranchCount() != 1) return false;
  int branch = 0;
  while (p.Degree(branch) < 3) ++branch;
  std::string arms, loops;
  CoinSet inStrings;
  LineSet loopEnds = 0;  // the far lines of loops already followed
  for (const std::uint8_t side : p.CoinLines(branch)) {
    if (side == SolverPosition::kNoLine || p.IsDrawn(side) || (loopEnds & Bit(side)) != 0) continue;
    int from = branch, line = side, length = 0;
    bool loop = false;
    for (;;) {
      const int next = p.OtherEnd(line, from);
      if (next == kGround) break;
      if (next == branch) {
        loop = true;
        loopEnds |= Bit(line);
        break;
      }
      inStrings.Set(next);
      ++length;
      line = p.OtherSide(next, line);
      from = next;
    }
    if (loop && length < 3) return false;  // not on a board of squares
    (loop ? loops : arms).push_back(static_cast<char>(length));
  }
  SortCodes(arms);
  SortCodes(loops);
  CoinSet separate = p.TwoSided();
  for (size_t w = 0; w < 2; ++w) separate.words[w] &= ~inStrings.words[w];
  value = ValueOf(arms, loops, SimpleEndgame::ComponentsOf(p, separate));
  return true;
}

int BranchEndgame::ValueOf(const std::string& arms, const std::string& loops, const std::string& components) {
  std::string key(1, static_cast<char>(arms.size()));
  key += arms;
  key.push_back(static_cast<char>(loops.size()));
  key += loops;
  key += components;
  if (const auto it = values_.find(key); it != values_.end()) return it->second;
  const size_t sides = arms.size() + 2 * loops.size();
  int best = -1000;
  for (size_t i = 0; i < components.size(); ++i) {
    if (i > 0 && components[i] == components[i - 1]) continue;
    const int after = ValueOf(arms, loops, Without(components, i));
    best = std::max(best, SimpleEndgame::OpenerValue(static_cast<unsigned char>(components[i]), after));
  }
  for (size_t i = 0; i < arms.size(); ++i) {
    if (i > 0 && arms[i] == arms[i - 1]) continue;
    const int k = arms[i];
    const int after = WithoutArm(arms, i, loops, components);
    best = std::max(best, k == 0 ? -after : SimpleEndgame::OpenerValue(static_cast<unsigned char>(k), after));
  }
  for (size_t i = 0; i < loops.size(); ++i) {
    if (i > 0 && loops[i] == loops[i - 1]) continue;
    const int length = loops[i];
    if (sides == 4) {
      best = std::max(best, SimpleEndgame::OpenerValue(static_cast<unsigned char>(length),
                                                       WithoutLoop(arms, loops, i, components)));
    } else {
      // The loop, the branch and its one arm go as one chain.
      best = std::max(best, SimpleEndgame::OpenerValue(static_cast<unsigned char>(length + 1 + arms[0]),
                                                       simple_.ValueOf(components)));
    }
  }
  values_.emplace(std::move(key), best);
  return best;
}

int BranchEndgame::WithoutArm(const std::string& arms, size_t index, const std::string& loops,
                              const std::string& components) {
  const std::string rest = Without(arms, index);
  if (rest.size() + 2 * loops.size() == 2) return Joined(rest, loops, components);
  return ValueOf(rest, loops, components);
}

int BranchEndgame::WithoutLoop(const std::string& arms, const std::string& loops, size_t index,
                               const std::string& components) {
  const std::string rest = Without(loops, index);
  if (arms.size() + 2 * rest.size() == 2) return Joined(arms, rest, components);
  return ValueOf(arms, rest, components);
}

int BranchEndgame::Joined(const std::string& arms, const std::string& loops, const std::string& components) {
  std::string joined = components;
  if (loops.empty()) {
    joined.push_back(static_cast<char>(arms[0] + arms[1] + 1));
  } else {
    joined.push_back(static_cast<char>(SimpleEndgame::kRing + loops[0] + 1));
  }
  SortCodes(joined);
  return simple_.ValueOf(joined);
}

}  // namespace lattiko::solver
