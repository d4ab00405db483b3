#include "ai/reference/PlayCaptureLine.h"

#include "core/Delay.h"
#include "core/MakeMove.h"

namespace lattiko::reference {

bool PlayCaptureLine(Game& g, int line) {
  const int mover = g.CurrentPlayer;
  g.SelectedLine = line;
  MakeMove(g);
  if (g.CurrentPlayer != mover) return false;
  Delay(g, 0.25f);
  return true;
}

}  // namespace lattiko::reference
