#include "ui/DesktopGame.h"

namespace lattiko {

namespace {

// The screen's twips per pixel as the game rounds them; the field's raster
// is built with them before the game exists.
GameState Measured(const ScreenInfo& screen) {
  GameState measured;
  SetTwipsPerPixel(measured, screen);
  return measured;
}

// The twips per pixel are the first thing start-up sets, before the window
// that shows the game is built.
Game& WithTwipsPerPixel(Game& game, const ScreenInfo& screen) {
  SetTwipsPerPixel(game, screen);
  return game;
}

}  // namespace

DesktopGame::DesktopGame(const ScreenInfo& screen)
    : field(Measured(screen).TwipsPerPixelX, Measured(screen).TwipsPerPixelY),
      game(Services{field, events, messages, wave, files, random}),
      window(WithTwipsPerPixel(game, screen), events, colors) {
  messages.SetParent(&window);
  colors.SetParent(&window);
  window.Load(screen);
}

}  // namespace lattiko
