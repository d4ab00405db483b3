#include "ai/reference/ShowHint.h"

#include "ai/reference/ComputerMove.h"
#include "field/PointerTracking.h"

namespace lattiko::reference {

void ShowHint(Game& g) {
  // A hint is only for a human who still has a line to play; for a computer
  // player ComputerMove would draw lines.
  const bool humanToMove = (g.CurrentPlayer == 1 || g.CurrentPlayer == 2) && g.PlayerType[g.CurrentPlayer] == Humanoid;
  if (!humanToMove || g.LinesDrawn >= g.LineCount) return;

  if (g.GhostLine > 0) DrawGhostSegment(g, g.GhostLine, g.BackgroundColor);
  g.HintMode = true;
  ComputerMove(g);
  const int hint = g.SelectedLine;
  g.SelectedLine = 0;  // the turn loop must not play it
  g.GhostLine = hint;
  if (hint <= 0) {
    g.HintMode = false;
    return;
  }
  if (ReadProbePixel(g, hint) != g.BackgroundColor) {
    g.GhostLine = 0;
    g.HintMode = false;
    return;
  }
  DrawGhostSegment(g, hint, g.GhostColor);
  g.HintMode = false;
}

}  // namespace lattiko::reference
