#include "ai/reference/CaptureWithControl.h"

#include "ai/BoxSides.h"
#include "ai/reference/PlayCaptureLine.h"
#include "ai/reference/TraceChain.h"

namespace lattiko::reference {

namespace {

bool AnyTracedBoxHasSide(const GameState& s, int line) {
  for (int i = 1; i <= s.BoxList[0]; ++i) {
    if (BoxHasSide(s, s.BoxList[i], line)) return true;
  }
  return false;
}

// Takes, completely, every chain that does not touch the last line. False
// when a line passed the turn.
bool TakeChainsAwayFrom(Game& g, int last) {
  for (int b = 1; b <= g.BoxCount; ++b) {
    if (g.BoxTable[b].BoxSides != 3) continue;
    TraceChain(g, FirstDrawnSide(g, b));
    if (AnyTracedBoxHasSide(g, last)) continue;
    for (int i = 1; i <= g.BoxList[0]; ++i) {
      const int open = FirstOpenSide(g, g.BoxList[i]);
      if (open != 0 && !PlayCaptureLine(g, open)) return false;
    }
  }
  return true;
}

// When the last line leaves nothing to take, a box with three sides may still
// stand elsewhere (one declined beside the last line, or a chain that touches
// it): its chain is traced instead, so that the player never returns empty-
// handed while a box can be taken. False when no box has three sides.
bool TraceLowestThreeSidedBox(Game& g) {
  const int box = LowestThreeSidedBox(g);
  if (box == 0) return false;
  TraceChain(g, FirstDrawnSide(g, box));
  return true;
}

// Plays the first `count` lines of LineListA; false when one passed the turn.
bool PlayListed(Game& g, int count) {
  for (int i = 1; i <= count; ++i) {
    if (!PlayCaptureLine(g, g.LineListA[i])) return false;
  }
  return true;
}

// Puts both walks' lines into LineListA, the shorter walk first.
void MergeWalks(GameState& s, int a, int b) {
  if (b == -1) return;
  if (a <= b) {
    for (int i = 1; i <= b; ++i) s.LineListA[a + i] = s.LineListB[i];
    s.LineListA[0] = a + b;
    s.LineListB[0] = 0;
  } else if (b != 0) {
    for (int i = 1; i <= a; ++i) s.LineListB[b + i] = s.LineListA[i];
    s.LineListB[0] = a + b;
    for (int i = 0; i <= a + b; ++i) s.LineListA[i] = s.LineListB[i];
    s.LineListB[0] = 0;
  }
}

}  // namespace

void CaptureWithControl(Game& g) {
  const int last = g.LastLine;
  if (!TakeChainsAwayFrom(g, last)) {
    g.SelectedLine = 0;
    return;
  }

  const LineRecord& lastLine = g.LineTable[last];
  bool tracedElsewhere = false;
  if (g.BoxTable[lastLine.LineBoxAboveLeft].BoxSides < 3 && g.BoxTable[lastLine.LineBoxBelowRight].BoxSides < 3) {
    if (!TraceLowestThreeSidedBox(g)) {
      g.SelectedLine = 0;
      return;
    }
    tracedElsewhere = true;
  } else {
    TraceChain(g, last);
  }

  int a = g.LineListA[0];
  int b = g.LineListB[0];
  while (a < 2 && b < 2) {
    // One or two single boxes are always taken.
    if (a == 1) {
      g.SelectedLine = g.LineListA[1];
      if (b > 0) {
        if (!PlayCaptureLine(g, g.SelectedLine)) {
          g.SelectedLine = 0;
          return;
        }
        g.SelectedLine = g.LineListB[1];
        g.LineListB[0] = 0;
      }
      g.LineListA[0] = 0;
      return;
    }
    if (b == 1) {
      g.SelectedLine = g.LineListB[1];
      g.LineListB[0] = 0;
      return;
    }
    if (tracedElsewhere || !TraceLowestThreeSidedBox(g)) {
      g.SelectedLine = 0;
      return;
    }
    tracedElsewhere = true;
    a = g.LineListA[0];
    b = g.LineListB[0];
  }

  MergeWalks(g, a, b);
  const int n = g.LineListA[0];
  const bool ring = g.LineListB[0] == -1;
  const bool endOfGame = n + g.LinesDrawn == g.LineCount;
  int played = 0;
  int selected = 0;
  if (n == 2) {
    selected = 2;  // both boxes declined
  } else if (ring && !endOfGame) {
    played = n > 3 ? n - 3 : 0;  // the last four boxes declined, two by two
    selected = n - 1;
  } else if (endOfGame) {
    played = n - 1;
    selected = n;
  } else {
    played = n - 2;  // the far end line leaves the last two boxes declined
    selected = n;
  }
  if (!PlayListed(g, played)) {
    g.SelectedLine = 0;
    return;
  }
  g.SelectedLine = g.LineListA[selected];
}

}  // namespace lattiko::reference
