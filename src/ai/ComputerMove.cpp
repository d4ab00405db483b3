#include "ai/ComputerMove.h"

namespace lattiko {

// Placeholder until the chain analysis lands: the first undrawn line.
void ComputerMove(Game& g) {
  for (int n = 1; n <= g.LineCount; ++n) {
    if (g.LineTable[n].LineDrawn == 0) {
      g.SelectedLine = n;
      return;
    }
  }
}

}  // namespace lattiko
