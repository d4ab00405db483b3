#pragma once
// A whole game without a window for the fuzzers: a virtual clock, recorded
// messages and sounds, no files, random draws replayed from a short list.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "platform/headless/RecordingMessageBox.h"
#include "platform/headless/RecordingWavePlayer.h"
#include "platform/headless/ReplayRandomSource.h"
#include "platform/headless/ScriptedEventPump.h"

namespace lattiko::fuzz {

class NoFiles : public FileSystem {
 public:
  bool FileExists(const std::string&) override { return false; }
};

struct FuzzGame {
  FuzzGame(int widthPixels, int heightPixels, std::vector<float> randomValues)
      : field(1, 1, widthPixels, heightPixels), random(std::move(randomValues)) {
    game = std::make_unique<Game>(Services{field, events, messages, wave, files, random});
    game->TwipsPerPixelX = 1;
    game->TwipsPerPixelY = 1;
    game->DotSpacingX = 25;
    game->DotSpacingY = 25;
    game->SoundOn = false;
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

// A broken promise of the code under test: reported and turned into a crash
// so that libFuzzer keeps the input.
[[noreturn]] inline void Broken(const std::string& what) {
  std::fprintf(stderr, "finding: %s\n", what.c_str());
  std::abort();
}

}  // namespace lattiko::fuzz
