#include "ai/ChooseChainToOpen.h"

#include <algorithm>

#include "ai/ChainIndex.h"
#include "ai/LinkChains.h"
#include "ai/OpenChain.h"
#include "ai/TraceChain.h"
#include "core/Delay.h"

namespace lattiko {

namespace {

// What the traces of the entries found: for each entry its chain's size and
// its chain's lines (the traced line and the lines both walks drew), which
// the board does not change while the entries are measured.
//
// Lines need not all be traced. When no box has three sides, a trace takes
// every box that becomes three-sided, so what it takes is all that drawing
// its line forces, and each line it draws forces no more than that. Two
// undrawn sides of one two-sided box force each other: drawing either leaves
// the box three-sided, so the other follows. So every line joined to the
// traced one through two-sided boxes forces, and draws, exactly what the
// traced line does: they share its chain.
class ChainTraces {
 public:
  // Forgets every chain, for n entries of the board.
  void Start(const GameState& s, int n) {
    chainOfLine_.assign(static_cast<std::size_t>(s.LineCount) + 1, -1);
    chainOfEntry_.assign(static_cast<std::size_t>(n) + 1, -1);
    size_.clear();
    lines_.clear();
    start_.assign(1, 0);
    shareable_ = s.BoxTable[0].BoxSides == 0;
    for (int b = 1; b <= s.BoxCount && shareable_; ++b) {
      const int sides = s.BoxTable[b].BoxSides;
      shareable_ = sides >= 0 && sides <= 4 && sides != 3;
    }
  }

  // Entry k takes the chain of an earlier trace when its line lies on one
  // that is shared; returns its size, or -1 when it must be traced.
  int Reuse(int k, int line) {
    if (line < 1 || line >= static_cast<int>(chainOfLine_.size()) || chainOfLine_[line] < 0) return -1;
    chainOfEntry_[k] = chainOfLine_[line];
    return size_[chainOfLine_[line]];
  }

  // After TraceChain(line) for entry k.
  void Learn(const GameState& s, int k, int line) {
    const int chain = static_cast<int>(size_.size());
    size_.push_back(s.BoxList[0]);
    lines_.push_back(line);
    for (int i = 1; i <= s.LineListA[0]; ++i) lines_.push_back(s.LineListA[i]);
    for (int i = 1; i <= s.LineListB[0]; ++i) lines_.push_back(s.LineListB[i]);
    start_.push_back(static_cast<int>(lines_.size()));
    chainOfEntry_[k] = chain;
    if (shareable_ && line >= 1 && line <= s.LineCount && s.LineTable[line].LineDrawn == 0) Share(s, chain);
  }

  // The lines of entry k's chain, as the list a trace and ListTracedChain
  // make of them (in another order for an entry that took an earlier chain).
  const int* begin(int k) const { return lines_.data() + start_[chainOfEntry_[k]]; }
  const int* end(int k) const { return lines_.data() + start_[chainOfEntry_[k] + 1]; }

 private:
  // Gives the chain to every line joined to the traced line through
  // two-sided boxes. A two-sided box beside a line the trace drew is taken by
  // the trace, so its undrawn sides are among the chain's lines: only those
  // are looked at.
  void Share(const GameState& s, int chain) {
    constexpr int kOnChain = -2;
    const int first = start_[chain];
    const int last = start_[chain + 1];
    // A line of another chain's two-sided path (one beyond a box with fewer
    // sides) keeps that chain.
    for (int i = first; i < last; ++i) {
      if (chainOfLine_[lines_[i]] == -1) chainOfLine_[lines_[i]] = kOnChain;
    }
    std::vector<int>& joined = joined_;
    joined.assign(1, lines_[first]);
    chainOfLine_[lines_[first]] = chain;
    for (std::size_t i = 0; i < joined.size(); ++i) {
      const LineRecord& l = s.LineTable[joined[i]];
      for (int box : {l.LineBoxAboveLeft, l.LineBoxBelowRight}) {
        if (box == 0 || s.BoxTable[box].BoxSides != 2) continue;
        for (int side : s.BoxTable[box].Sides()) {
          if (chainOfLine_[side] == kOnChain) {
            chainOfLine_[side] = chain;
            joined.push_back(side);
          }
        }
      }
    }
    for (int i = first; i < last; ++i) {
      if (chainOfLine_[lines_[i]] == kOnChain) chainOfLine_[lines_[i]] = -1;
    }
  }

  bool shareable_ = false;
  std::vector<int> chainOfLine_;
  std::vector<int> chainOfEntry_;
  std::vector<int> size_;
  std::vector<int> lines_;  // the lines of every chain, one after another
  std::vector<int> start_;  // where each chain's lines begin in lines_
  std::vector<int> joined_;
};

// Drops the later entries of the same size whose line lies on the chain of
// entry k; a line that traces another size stays its own entry. For each line
// of the chain only the first such entry after k is dropped, so the order of
// the chain's lines does not matter.
void DropSameChain(std::vector<int>& size, const ChainTraces& traces, const ChainIndex& index, int k, int dropped) {
  for (const int* line = traces.begin(k); line != traces.end(k); ++line) {
    for (int s = index.First(*line); s != 0; s = index.Next(s)) {
      if (s > k && size[s] == size[k]) {
        size[s] = dropped;
        break;
      }
    }
  }
}

// Writes the sizes into entries 1 to n sorted by size alone (every size 0 to
// largest), equal sizes keeping their order; only the line and the size of
// an entry move. A counting sort.
void SortBySize(std::vector<ChainRecord>& t, const std::vector<int>& size, int n, int largest,
                std::vector<int>& place, std::vector<std::pair<int, int>>& entries) {
  place.assign(static_cast<std::size_t>(largest) + 2, 0);
  entries.clear();
  for (int k = 1; k <= n; ++k) {
    entries.emplace_back(t[k].ChainLine, size[k]);
    place[static_cast<std::size_t>(size[k]) + 1] += 1;
  }
  for (std::size_t s = 1; s < place.size(); ++s) place[s] += place[s - 1];
  for (const auto& [line, s] : entries) {
    const int k = 1 + place[static_cast<std::size_t>(s)]++;
    t[k].ChainLine = line;
    t[k].ChainSize = s;
  }
}

// The working storage of the chain choice, kept from move to move so that a
// move on a large board does not have the system hand it fresh memory each
// time. Every part is filled afresh before it is read, and none is used
// after the choice goes on to LinkChains or OpenChain, which may wait.
struct Scratch {
  ChainTraces traces;
  ChainIndex index;
  std::vector<int> size;
  std::vector<int> place;
  std::vector<std::pair<int, int>> entries;
};

Scratch& ReusedScratch() {
  thread_local Scratch scratch;
  return scratch;
}

// Measures every entry, keeps one per chain, sorts by size and cuts.
void MeasureChains(Game& g) {
  std::vector<ChainRecord>& t = g.LineAnalysis;
  const int n = t[0].ChainLine;
  const int dropped = g.BoxCount + 1;
  TraceWork work;
  Scratch& scratch = ReusedScratch();
  ChainTraces& traces = scratch.traces;
  traces.Start(g, n);

  // The sizes of entries 1 to n are kept here until the sort writes them all.
  std::vector<int>& size = scratch.size;
  size.assign(static_cast<std::size_t>(n) + 1, 0);
  for (int k = n + 1; k <= g.LineCount; ++k) t[k].ChainSize = 0;
  for (int k = 1; k <= n; ++k) {
    // The last entry is always traced, so that the work arrays are left as its trace leaves them.
    const int known = k < n ? traces.Reuse(k, t[k].ChainLine) : -1;
    if (known >= 0) {
      size[k] = known;
      continue;
    }
    TraceChain(g, t[k].ChainLine, work);
    size[k] = g.BoxList[0];
    traces.Learn(g, k, t[k].ChainLine);
  }
  for (int k = 1; k <= n; ++k) {
    if (size[k] == 0) size[k] = dropped;
  }

  // One entry per chain.
  ChainIndex& index = scratch.index;
  index.Build(t, n, g.LineCount);
  int lastKept = 0;
  for (int k = 1; k <= n - 1; ++k) {
    if (size[k] == dropped) continue;
    DropSameChain(size, traces, index, k, dropped);
    lastKept = k;
  }
  // The work arrays hold the last kept entry's chain, as after its own trace.
  if (lastKept != 0) {
    TraceChain(g, t[lastKept].ChainLine, work);
    ListTracedChain(g, t[lastKept].ChainLine, work);
  }

  SortBySize(t, size, n, dropped, scratch.place, scratch.entries);
  for (int k = 1; k <= n; ++k) {
    if (t[k].ChainSize == dropped) {
      t[0].ChainLine = k - 1;
      break;
    }
  }
}

}  // namespace

void ChooseChainToOpen(Game& g) {
  if (!g.HintMode) Delay(g, 0.25f);
  MeasureChains(g);

  const std::vector<ChainRecord>& t = g.LineAnalysis;
  if (g.PlayerType[g.CurrentPlayer] > ComputerAverage) {
    LinkChains(g);
    return;
  }
  const int count = t[0].ChainLine;
  int smallest = 1;
  for (int k = 1; k <= count - 1; ++k) {
    if (t[k].ChainSize != t[k + 1].ChainSize) break;
    smallest += 1;
  }
  OpenChain(g, t[PickIndex(g.random.Next(), smallest)].ChainLine);
}

}  // namespace lattiko
