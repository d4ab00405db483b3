#pragma once
// What every real-window test of the game does around its own steps: a
// folder of its own with the game's settings in it, an X server, the game
// started there with its main window found and given the keyboard, the
// field found on the screen, message boxes answered, and the screen kept
// when a test fails.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "XSession.h"

namespace lattiko::xwindow {

// Field colours no other part of the window shows, as the screen reads them (0xRRGGBB).
constexpr Rgb kBackground = 0x28003C, kLine = 0x11EBBF, kGhost = 0xFA3C00, kComputerGhost = 0x00C8FA;
// A colour as the configuration file stores it (0x00BBGGRR).
long Stored(Rgb rgb);

enum PlayerType { Humanoid = 0, ComputerAverage = 1, ComputerIntelligent = 2, ComputerCheat = 3 };

// The game's configuration file, LATTIKO.CFG; colours as the screen shows them.
struct Configuration {
  struct Player {
    Rgb colour;
    std::string name;
    PlayerType type;
  };
  Rgb background = kBackground, computerGhost = kComputerGhost, ghost = kGhost, line = kLine;
  int across = 3, down = 3;
  Player first{0xFF00FF, "Ann", Humanoid}, second{0xFFFFFF, "Bob", Humanoid};
  bool sound = false;
};

// A working folder in /tmp, removed afterwards unless the test failed.
struct TestFolder {
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  // Writes LATTIKO.CFG here and returns what it wrote.
  std::string WriteConfiguration(const Configuration& c) const;
  // The field's colours above, sound off, Ann and Bob of these types.
  std::string WriteConfiguration(int across, int down, PlayerType type1, PlayerType type2) const;
  std::string path;
};

// How the game is started.
struct GameStart {
  std::vector<std::string> environment = {"SDL_AUDIODRIVER=dummy"};
  std::string folder;             // where it runs; the test's folder when empty
  std::vector<std::string> argv;  // a command that runs the game; the game alone when empty
};

// A test of the game in a real window. The fixture of a test program
// derives from it (and from WithParamInterface for a parameter).
class GameUnderX : public ::testing::Test {
 protected:
  explicit GameUnderX(std::string program) : program(std::move(program)) {}

  // Starts the X server; skips the test where the tools are missing.
  void StartX(int width, int height, bool withWindowManager);
  void TearDown() override { KeepScreenOfAFailure(); }
  // The screen as the first failure left it, before the game is ended.
  void KeepScreenOfAFailure();

  // Starts the game and waits for its main window, active and with the
  // keyboard: a key pressed before then goes elsewhere.
  Process& StartGame(const GameStart& how = {});
  // The field in the main window, or in window w, in the colours of
  // Configuration's defaults.
  std::optional<FieldOnScreen> Field() { return Field(main); }
  std::optional<FieldOnScreen> Field(Window w);
  std::optional<FieldOnScreen> WaitForField();
  // Start with the pointer off the window (no ghost of its own, and the
  // keyboard does not follow it): the field once shown.
  std::optional<FieldOnScreen> StartPlaying();

  // Dismisses a message box with Return, the box handed the keyboard first;
  // false when none with this title came.
  bool Dismiss(const std::string& title, double seconds = 5);
  // A key pressed in a window the program opened, the window gone after it,
  // and the keyboard back in the main window. The keyboard goes where the
  // program puts it: nothing here hands it to a window. Each key waits, as a
  // user does, for the window it is meant for to have the keyboard: one
  // pressed while the keyboard moves goes elsewhere.
  ::testing::AssertionResult CloseWithKey(const std::string& title, const std::string& key);
  // Exit, Yes if the game asks, and the game ends cleanly.
  void ExitAnsweringYes(Process& running);

  const std::string program;  // the game's executable
  TestFolder folder;
  std::unique_ptr<XSession> x;
  std::optional<Process> game;  // ends after the screenshot of a failure
  Window main = 0;
  bool screenKept = false;
};

}  // namespace lattiko::xwindow
