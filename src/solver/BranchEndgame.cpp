#include "solver/BranchEndgame.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <utility>

namespace lattiko::solver {

namespace {

using Strand = BranchEndgame::Strand;
using Strings = BranchEndgame::Strings;
constexpr int kEdge = BranchEndgame::kEdge;

// What a strand joins, in the order a key reads them: 0 the edge and
// branch 0, 1 a loop at branch 0, 2 and 3 the same at branch 1, 4 the two
// branches.
int KindOf(int from, int to) {
  if (from == to) return 2 * from + 1;
  return from == kEdge ? 2 * to : 4;
}
constexpr int kKinds = 5;

bool Before(const Strand& a, const Strand& b) { return a.kind != b.kind ? a.kind < b.kind : a.length < b.length; }

// Adds a strand between a and b, keeping the strands in order of kind and
// length: a board's key reads them so.
void Add(Strings& s, int a, int b, int length) {
  const int from = std::min(a, b), to = std::max(a, b);
  const Strand t{from, to, length, KindOf(from, to)};
  int i = s.count++;
  for (; i > 0 && Before(t, s.strands[static_cast<size_t>(i - 1)]); --i) {
    s.strands[static_cast<size_t>(i)] = s.strands[static_cast<size_t>(i - 1)];
  }
  s.strands[static_cast<size_t>(i)] = t;
}

int SidesOf(const Strings& s, int branch) { return s.sides[static_cast<size_t>(branch)]; }

// A side fewer at an end, unless it is the edge.
void LoseSide(Strings& s, int end) {
  if (end != kEdge) --s.sides[static_cast<size_t>(end)];
}

void Erase(Strings& s, int index) {
  for (int i = index; i + 1 < s.count; ++i) s.strands[static_cast<size_t>(i)] = s.strands[static_cast<size_t>(i + 1)];
  --s.count;
}

// Takes branch out of the numbering: the ones above it move down. No
// strand is left at it, so the others keep their order (kinds 2 and 3
// become 0 and 1).
void Renumber(Strings& s, int branch) {
  for (int i = 0; i < s.count; ++i) {
    Strand& t = s.strands[static_cast<size_t>(i)];
    if (t.from > branch) --t.from;
    if (t.to > branch) --t.to;
    t.kind = KindOf(t.from, t.to);
  }
  for (int b = branch; b + 1 < s.branches; ++b) s.sides[static_cast<size_t>(b)] = s.sides[static_cast<size_t>(b + 1)];
  --s.branches;
}

// Joins every branch left with two sides into the string through it.
void JoinBranchesOfTwoSides(Strings& s) {
  for (int b = 0; b < s.branches;) {
    if (SidesOf(s, b) != 2) {
      ++b;
      continue;
    }
    // Its two sides: one strand each, or both on one loop.
    int at[2] = {0, 0};
    int found = 0;
    for (int i = 0; i < s.count && found < 2; ++i) {
      const Strand& t = s.strands[static_cast<size_t>(i)];
      for (const int end : {t.from, t.to}) {
        if (end == b && found < 2) at[found++] = i;
      }
    }
    if (at[0] == at[1]) {
      // Its loop and itself: a ring.
      const int boxes = s.strands[static_cast<size_t>(at[0])].length + 1;
      s.components.Insert(static_cast<unsigned char>(SimpleEndgame::kRing + boxes));
      Erase(s, at[0]);
    } else {
      const Strand u = s.strands[static_cast<size_t>(at[0])];
      const Strand v = s.strands[static_cast<size_t>(at[1])];
      const int p = u.from == b ? u.to : u.from;
      const int q = v.from == b ? v.to : v.from;
      const int length = u.length + v.length + 1;
      Erase(s, at[1]);
      Erase(s, at[0]);
      if (p == kEdge && q == kEdge) {
        s.components.Insert(static_cast<unsigned char>(length));
      } else {
        Add(s, p, q, length);
      }
    }
    Renumber(s, b);
    b = 0;  // a branch joined may have left another with two sides
  }
}

std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  x ^= x >> 31;
  return x;
}

// Adds the chains and rings of the boxes in unseen, each with two sides
// undrawn and on a chain or ring of such boxes alone (as
// SimpleEndgame::ComponentsOf, without a string to build and sort).
void AddComponents(const SolverPosition& p, CoinSet unseen, BranchEndgame::Components& components) {
  while (!unseen.Empty()) {
    const int start = unseen.First();
    unseen.Clear(start);
    // Walk both ways from the box along its two undrawn sides.
    const LineSet open = p.CoinSides(start) & ~p.Drawn();
    const int sides[2] = {std::countr_zero(open), 63 - std::countl_zero(open)};
    int boxes = 1;
    bool ring = false;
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
    components.Insert(static_cast<unsigned char>(ring ? SimpleEndgame::kRing + boxes : boxes));
  }
}

}  // namespace

void BranchEndgame::Components::Insert(unsigned char code) {
  int i = size++;
  for (; i > 0 && codes[static_cast<size_t>(i - 1)] > code; --i) {
    codes[static_cast<size_t>(i)] = codes[static_cast<size_t>(i - 1)];
  }
  codes[static_cast<size_t>(i)] = code;
}

void BranchEndgame::Components::Erase(int index) {
  for (int i = index; i + 1 < size; ++i) codes[static_cast<size_t>(i)] = codes[static_cast<size_t>(i + 1)];
  --size;
}

std::size_t BranchEndgame::Values::SlotOf(const Key& key) const {
  // One multiplication a word; the high bits of the sum mix every bit of
  // the key (the low bits of a product see only the low bits of a word).
  const std::uint64_t h = key.words[0] * 0x9e3779b97f4a7c15ull + key.words[1] * 0xc2b2ae3d27d4eb4full +
                          key.words[2] * 0x165667b19e3779f9ull + key.words[3] * 0xd6e8feb86659fd93ull;
  return static_cast<std::size_t>(Mix(h) >> shift_);
}

const int* BranchEndgame::Values::Find(const Key& key) const {
  if (slots_.empty()) return nullptr;
  for (std::size_t i = SlotOf(key);; i = (i + 1) & (slots_.size() - 1)) {
    const Slot& slot = slots_[i];
    if (slot.key == key) return &slot.value;
    if (slot.key.words[0] == 0) return nullptr;
  }
}

void BranchEndgame::Values::Insert(const Key& key, int value, std::size_t limit) {
  if (used_ >= limit) {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    used_ = 0;
  }
  // At most half full, so that a look-up ends soon at an empty slot.
  if (2 * (used_ + 1) > slots_.size()) Grow();
  std::size_t i = SlotOf(key);
  while (slots_[i].key.words[0] != 0 && !(slots_[i].key == key)) i = (i + 1) & (slots_.size() - 1);
  if (slots_[i].key.words[0] == 0) ++used_;
  slots_[i] = {key, value};
}

void BranchEndgame::Values::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 1024 : 2 * old.size(), Slot{});
  shift_ = std::countl_zero(slots_.size()) + 1;
  for (const Slot& slot : old) {
    if (slot.key.words[0] == 0) continue;
    std::size_t i = SlotOf(slot.key);
    while (slots_[i].key.words[0] != 0) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = slot;
  }
}

bool BranchEndgame::KeyOf(const Strings& s, Key& key) {
  const int n = s.count;
  unsigned char bytes[sizeof(key.words)] = {};
  unsigned char* const counts = bytes + 1;
  unsigned char* const lengths = counts + kKinds;
  if (lengths + n + s.components.size > bytes + sizeof(bytes)) return false;
  bytes[0] = static_cast<unsigned char>(s.branches | n << 2);
  for (int i = 0; i < n; ++i) {
    const Strand& t = s.strands[static_cast<size_t>(i)];
    ++counts[t.kind];
    lengths[i] = static_cast<unsigned char>(t.length);
  }
  if (s.branches == 2) {
    // Each branch's strings to the edge and loops, branch 0's first: the
    // branches numbered the other way when branch 1's read less, so that
    // both numberings give one key.
    const int first = counts[0] + counts[1], second = counts[2] + counts[3];
    bool secondLess = counts[2] != counts[0] ? counts[2] < counts[0] : counts[3] < counts[1];
    if (counts[2] == counts[0] && counts[3] == counts[1]) {
      secondLess = std::memcmp(lengths + first, lengths, static_cast<size_t>(first)) < 0;
    }
    if (secondLess) {
      std::swap(counts[0], counts[2]);
      std::swap(counts[1], counts[3]);
      std::rotate(lengths, lengths + first, lengths + first + second);
    }
  }
  std::memcpy(lengths + n, s.components.codes.data(), static_cast<size_t>(s.components.size));
  std::memcpy(key.words.data(), bytes, sizeof(bytes));
  return true;
}

bool BranchEndgame::Value(const SolverPosition& p, int& value) {
  const int n = p.BranchCount();
  if (n == 0 || n > kMostBranches) return false;
  std::array<int, kMostBranches> coinOf{};
  for (int c = 0, found = 0; found < n; ++c) {
    if (p.Degree(c) >= 3) coinOf[static_cast<size_t>(found++)] = c;
  }
  Strings s;
  s.branches = n;
  CoinSet inStrings;
  LineSet followed = 0;  // the last lines of strings already followed, from their far end
  for (int b = 0; b < n; ++b) {
    const int coin = coinOf[static_cast<size_t>(b)];
    for (const std::uint8_t side : p.CoinLines(coin)) {
      if (side == SolverPosition::kNoLine || p.IsDrawn(side) || (followed & Bit(side)) != 0) continue;
      int from = coin, line = side, length = 0, end = kEdge;
      for (;;) {
        const int next = p.OtherEnd(line, from);
        if (next == kGround) break;
        if (p.Degree(next) >= 3) {
          end = next == coinOf[0] ? 0 : 1;
          followed |= Bit(line);
          break;
        }
        inStrings.Set(next);
        ++length;
        line = p.OtherSide(next, line);
        from = next;
      }
      if (end == b && length < 3) return false;  // no such loop on a board of squares
      Add(s, b, end, length);
      ++s.sides[static_cast<size_t>(b)];
      if (end != kEdge) ++s.sides[static_cast<size_t>(end)];
    }
  }
  CoinSet separate = p.TwoSided();
  for (size_t w = 0; w < 2; ++w) separate.words[w] &= ~inStrings.words[w];
  AddComponents(p, separate, s.components);
  value = ValueOf(s);
  return true;
}

Strings BranchEndgame::Without(const Strings& s, int index) {
  Strings rest = s;
  const Strand t = s.strands[static_cast<size_t>(index)];
  Erase(rest, index);
  LoseSide(rest, t.from);
  LoseSide(rest, t.to);
  if (t.from == t.to && SidesOf(s, t.from) == 3) {
    // The loop, its branch and the branch's third strand go; the strand's
    // far end loses the side it was taken by.
    const int b = t.from;
    for (int i = 0; i < rest.count; ++i) {
      const Strand& u = rest.strands[static_cast<size_t>(i)];
      if (u.from == b || u.to == b) {
        LoseSide(rest, u.from == b ? u.to : u.from);
        Erase(rest, i);
        break;
      }
    }
    Renumber(rest, b);
  }
  JoinBranchesOfTwoSides(rest);
  return rest;
}

int BranchEndgame::ValueOf(const Strings& s) {
  if (s.branches == 0) {
    const Components& c = s.components;
    return simple_.ValueOf(std::string(reinterpret_cast<const char*>(c.codes.data()), static_cast<size_t>(c.size)));
  }
  Key key;
  const bool keyed = KeyOf(s, key);
  if (keyed) {
    if (const int* known = values_.Find(key)) return *known;
  }
  int best = -1000;
  const auto& codes = s.components.codes;
  for (int i = 0; i < s.components.size; ++i) {
    const unsigned char code = codes[static_cast<size_t>(i)];
    if (i > 0 && code == codes[static_cast<size_t>(i - 1)]) continue;
    Strings rest = s;
    rest.components.Erase(i);
    best = std::max(best, SimpleEndgame::OpenerValue(code, ValueOf(rest)));
  }
  for (int i = 0; i < s.count; ++i) {
    const Strand& t = s.strands[static_cast<size_t>(i)];
    // A strand like the one before (in order) leaves the same board.
    if (i > 0) {
      const Strand& u = s.strands[static_cast<size_t>(i - 1)];
      if (u.from == t.from && u.to == t.to && u.length == t.length) continue;
    }
    const int after = ValueOf(Without(s, i));
    int length = t.length;
    if (t.from == t.to && SidesOf(s, t.from) == 3) {
      // The loop goes on through its branch and the branch's third strand.
      for (int j = 0; j < s.count; ++j) {
        const Strand& u = s.strands[static_cast<size_t>(j)];
        if ((u.from == t.from) != (u.to == t.from)) length += 1 + u.length;
      }
    }
    best = std::max(best, length == 0 ? -after : SimpleEndgame::OpenerValue(static_cast<unsigned char>(length), after));
  }
  if (keyed) values_.Insert(key, best, kMostValues);
  return best;
}

}  // namespace lattiko::solver
