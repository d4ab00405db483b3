#pragma once
#include <memory>
#include <vector>

#include "core/Game.h"
#include "core/NewGame.h"
#include "platform/headless/RecordingMessageBox.h"
#include "platform/headless/RecordingWavePlayer.h"
#include "platform/headless/ReplayRandomSource.h"
#include "platform/headless/ScriptedEventPump.h"

namespace lattiko::bench {

class NoFiles : public FileSystem {
 public:
  bool FileExists(const std::string&) override { return false; }
};

// A headless game on a new grid of exactly across x down boxes: one twip per
// pixel, dots 25 apart, a virtual clock so that every delay is free.
struct BenchGame {
  BenchGame(int across, int down, std::vector<float> randomValues)
      : field(1, 1, (across + 2) * 25, (down + 2) * 25), random(std::move(randomValues)) {
    game = std::make_unique<Game>(Services{field, events, messages, wave, files, random});
    Game& s = *game;
    s.TwipsPerPixelX = s.TwipsPerPixelY = 1;
    s.DotSpacingX = s.DotSpacingY = 25;
    s.SoundOn = false;
    s.BoxesAcross = across;
    s.BoxesDown = down;
    NewGame(s);
  }
  Game& g() { return *game; }

  RasterSurface field;
  ScriptedEventPump events;
  RecordingMessageBox messages;
  RecordingWavePlayer wave;
  NoFiles files;
  ReplayRandomSource random;
  std::unique_ptr<Game> game;
};

}  // namespace lattiko::bench
