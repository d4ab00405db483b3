#include "ai/reference/CompareOpenings.h"

#include "ai/reference/OpenChain.h"
#include "core/Delay.h"

namespace lattiko::reference {

namespace {

// Marks a waiting size as placed in the sequence.
constexpr int kPlaced = 999;

// A long table of linked chains can need more room than the grid's line
// count gives the work arrays.
void MakeRoom(std::vector<int>& list, int lastIndex) {
  if (static_cast<int>(list.size()) <= lastIndex) list.resize(static_cast<size_t>(lastIndex) + 1, 0);
}

void Append(std::vector<int>& list, int value) {
  MakeRoom(list, list[0] + 1);
  list[0] += 1;
  list[list[0]] = value;
}

void StartSequence(Game& g, int size) {
  g.LineListB[0] = 0;
  g.LineListA[0] = 1;
  g.LineListA[1] = size;
}

// What is left of a link once its entry's own chain (of size) is gone waits
// to be placed by size when it is at least as large, otherwise it follows at once.
void PlaceRemainder(Game& g, int remainder, int size) {
  if (size <= remainder) {
    Append(g.LineListB, remainder);
  } else {
    Append(g.LineListA, remainder);
  }
}

// The boxes that come back to the player now moving: the sizes at the even places.
int ScoreSequence(const Game& g) {
  int score = 0;
  for (int i = 2; i <= g.LineListA[0]; i += 2) score += g.LineListA[i];
  return score;
}

}  // namespace

void BuildSizeSequence(Game& g) {
  const std::vector<ChainRecord>& t = g.LineAnalysis;
  std::vector<int>& sequence = g.LineListA;
  std::vector<int>& waiting = g.LineListB;
  for (int i = 2; i <= t[0].ChainLine; ++i) {
    Append(sequence, t[i].ChainSize);
    for (int link : {t[i].LinkSize1, t[i].LinkSize2}) {
      if (link != 0) PlaceRemainder(g, link - t[i].ChainSize, t[i].ChainSize);
    }
  }
  for (int j = 1; j <= waiting[0]; ++j) {
    const int w = waiting[j];
    int p = 0;
    for (int i = 1; i <= sequence[0]; ++i) {
      if (sequence[i] > w) {
        p = i;
        break;
      }
    }
    if (p == 0) {
      // Nothing larger yet: it goes to the end now, where a later, smaller
      // waiting size can still be placed before it.
      Append(sequence, w);
      continue;
    }
    MakeRoom(sequence, sequence[0] + 1);
    for (int i = sequence[0]; i >= p; --i) sequence[i + 1] = sequence[i];
    sequence[p] = w;
    sequence[0] += 1;
    waiting[j] = kPlaced;
  }
}

void CompareOpenings(Game& g) {
  Delay(g, 0.5f);
  const ChainRecord first = g.LineAnalysis[1];
  const int s = first.ChainSize;
  const int a1 = first.LinkSize1;
  const int a2 = first.LinkSize2;

  // Give away the entry's own chain.
  StartSequence(g, s);
  PlaceRemainder(g, a1 - s, s);
  if (a2 != 0) PlaceRemainder(g, a2 - s, s);
  BuildSizeSequence(g);
  const int score1 = ScoreSequence(g);

  // Draw the line of the first link.
  StartSequence(g, a1);
  if (a2 != 0) PlaceRemainder(g, a2 - s, s);
  BuildSizeSequence(g);
  const int score2 = ScoreSequence(g);

  // Draw the line of the second link.
  int score3 = 0;
  if (a2 > 0) {
    StartSequence(g, a2);
    PlaceRemainder(g, a1 - s, s);
    BuildSizeSequence(g);
    score3 = ScoreSequence(g);
  }

  if (score1 >= score2 && score1 >= score3) {
    OpenChain(g, first.ChainLine);
  } else if (score2 >= score3) {
    g.SelectedLine = first.LinkLine1;
  } else {
    g.SelectedLine = first.LinkLine2;
  }
}

}  // namespace lattiko::reference
