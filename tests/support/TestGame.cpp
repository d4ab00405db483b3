#include "support/TestGame.h"

#include "core/NewGame.h"

namespace lattiko::testing {

TestGame::TestGame(int widthPixels, int heightPixels, int twipsPerPixel, std::vector<float> randomValues)
    : field(twipsPerPixel, twipsPerPixel, widthPixels, heightPixels), random(std::move(randomValues)) {
  game = std::make_unique<Game>(Services{field, events, messages, wave, files, random});
  Game& s = *game;
  s.TwipsPerPixelX = twipsPerPixel;
  s.TwipsPerPixelY = twipsPerPixel;
  s.DotSpacingX = 25 * twipsPerPixel;
  s.DotSpacingY = 25 * twipsPerPixel;
}

void TestGame::NewGrid(int across, int down) {
  g().BoxesAcross = across;
  g().BoxesDown = down;
  NewGame(g());
}

void TestGame::DrawLines(std::initializer_list<int> lines) {
  Game& s = g();
  for (int n : lines) {
    LineRecord& l = s.LineTable[n];
    l.LineDrawn = n;
    s.BoxTable[l.LineBoxAboveLeft].BoxSides += l.LineBoxAboveLeft != 0;
    s.BoxTable[l.LineBoxBelowRight].BoxSides += l.LineBoxBelowRight != 0;
    s.LinesDrawn += 1;
  }
}

}  // namespace lattiko::testing
