#include "ai/ChooseChainToOpen.h"

#include <algorithm>

#include "ai/ChainIndex.h"
#include "ai/LinkChains.h"
#include "ai/OpenChain.h"
#include "ai/TraceChain.h"
#include "core/Delay.h"

namespace lattiko {

namespace {

// Drops the later entries of the same size whose line lies on the chain of
// entry k; a line that traces another size stays its own entry. For each line
// of the chain only the first such entry after k is dropped.
void DropSameChain(Game& g, TraceWork& work, const ChainIndex& index, int k, int dropped) {
  std::vector<ChainRecord>& t = g.LineAnalysis;
  TraceChain(g, t[k].ChainLine, work);
  ListTracedChain(g, t[k].ChainLine, work);
  for (int q = 1; q <= g.LineListA[0]; ++q) {
    for (int s = index.First(g.LineListA[q]); s != 0; s = index.Next(s)) {
      if (s > k && t[s].ChainSize == t[k].ChainSize) {
        t[s].ChainSize = dropped;
        break;
      }
    }
  }
}

// By size alone, equal sizes keeping their order; only the line and the size
// of an entry move.
void SortBySize(std::vector<ChainRecord>& t, int n) {
  std::vector<std::pair<int, int>> entries;
  entries.reserve(static_cast<std::size_t>(n));
  for (int k = 1; k <= n; ++k) entries.emplace_back(t[k].ChainLine, t[k].ChainSize);
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  for (int k = 1; k <= n; ++k) {
    t[k].ChainLine = entries[static_cast<std::size_t>(k - 1)].first;
    t[k].ChainSize = entries[static_cast<std::size_t>(k - 1)].second;
  }
}

}  // namespace

void ChooseChainToOpen(Game& g) {
  if (!g.HintMode) Delay(g, 0.25f);
  std::vector<ChainRecord>& t = g.LineAnalysis;
  const int n = t[0].ChainLine;
  const int dropped = g.BoxCount + 1;
  TraceWork work;

  for (int k = 1; k <= g.LineCount; ++k) t[k].ChainSize = 0;
  for (int k = 1; k <= n; ++k) {
    TraceChain(g, t[k].ChainLine, work);
    t[k].ChainSize = g.BoxList[0];
  }
  for (int k = 1; k <= n; ++k) {
    if (t[k].ChainSize == 0) t[k].ChainSize = dropped;
  }
  const ChainIndex index(t, n, g.LineCount);
  for (int k = 1; k <= n - 1; ++k) {
    if (t[k].ChainSize != dropped) DropSameChain(g, work, index, k, dropped);
  }

  SortBySize(t, n);
  for (int k = 1; k <= n; ++k) {
    if (t[k].ChainSize == dropped) {
      t[0].ChainLine = k - 1;
      break;
    }
  }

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
