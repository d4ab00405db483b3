#include "GameUnderX.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lattiko::xwindow {

long Stored(Rgb rgb) { return static_cast<long>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16)); }

TestFolder::TestFolder() {
  char name[] = "/tmp/lattiko-xwindow-XXXXXX";
  const char* made = mkdtemp(name);
  path = made == nullptr ? "" : made;
}

TestFolder::~TestFolder() {
  std::error_code ignored;
  if (!path.empty() && !::testing::Test::HasFailure()) std::filesystem::remove_all(path, ignored);
}

std::string TestFolder::WriteConfiguration(const Configuration& c) const {
  auto number = [](long n) { return " " + std::to_string(n) + " \r\n"; };
  std::ostringstream text;
  text << number(Stored(c.background)) << number(Stored(c.computerGhost)) << number(Stored(c.ghost))
       << number(Stored(c.line)) << number(c.across) << number(c.down);
  for (const Configuration::Player& p : {c.first, c.second}) {
    text << number(Stored(p.colour)) << p.name << "\r\n" << number(p.type);
  }
  text << (c.sound ? "True" : "False") << "\r\n";
  std::ofstream(path + "/LATTIKO.CFG", std::ios::binary) << text.str();
  return text.str();
}

std::string TestFolder::WriteConfiguration(int across, int down, PlayerType type1, PlayerType type2) const {
  Configuration c;
  c.across = across, c.down = down;
  c.first.type = type1, c.second.type = type2;
  return WriteConfiguration(c);
}

void GameUnderX::StartX(int width, int height, bool withWindowManager) {
  const std::string missing = MissingTools(withWindowManager);
  if (!missing.empty()) GTEST_SKIP() << missing;
  x = std::make_unique<XSession>(width, height, withWindowManager);
}

void GameUnderX::KeepScreenOfAFailure() {
  if (!x || !HasFailure() || screenKept) return;
  screenKept = true;
  x->Screenshot(folder.path + "/failure.ppm");
  std::printf("screen at the failure: %s/failure.ppm\n", folder.path.c_str());
}

Process& GameUnderX::StartGame(const GameStart& how) {
  const std::vector<std::string> argv = how.argv.empty() ? std::vector<std::string>{program} : how.argv;
  game.emplace(x->Start(argv, how.folder.empty() ? folder.path : how.folder, how.environment));
  main = x->WaitForWindow("Lattiko");
  if (main != 0) {
    x->Sleep(0.3);
    x->Activate(main);
    x->WaitForKeyboard(main);
  }
  return *game;
}

std::optional<FieldOnScreen> GameUnderX::Field(Window w) { return FindField(*x, x->Geometry(w), kBackground, kLine); }

std::optional<FieldOnScreen> GameUnderX::WaitForField() {
  std::optional<FieldOnScreen> found;
  x->WaitUntil([&] { return (found = Field()).has_value(); });
  return found;
}

std::optional<FieldOnScreen> GameUnderX::StartPlaying() {
  x->MovePointer(0, 0);
  x->Key("t", true);
  return WaitForField();
}

bool GameUnderX::Dismiss(const std::string& title, double seconds) {
  const Window box = x->WaitForWindow(title, seconds);
  if (box == 0) return false;
  x->Activate(box);
  x->Key("Return");
  // The program gives the keyboard back to the main window itself.
  return x->WaitForNoWindow(title);
}

::testing::AssertionResult GameUnderX::CloseWithKey(const std::string& title, const std::string& key) {
  const Window w = x->WaitForWindow(title, 5);
  if (w == 0) return ::testing::AssertionFailure() << "no window \"" << title << "\" showed; ";
  if (!x->WaitForKeyboard(w)) return ::testing::AssertionFailure() << "\"" << title << "\" never had the keyboard; ";
  x->Key(key);
  if (!x->WaitForNoWindow(title, 5)) return ::testing::AssertionFailure() << key << " left \"" << title << "\" open; ";
  if (!x->WaitForKeyboard(main)) return ::testing::AssertionFailure() << "the main window lost the keyboard; ";
  return ::testing::AssertionSuccess();
}

void GameUnderX::ExitAnsweringYes(Process& running) {
  KeepScreenOfAFailure();
  x->Activate(main);
  x->Key("x", true);
  if (x->WaitForWindow("Exit the Game", 3) != 0) {
    x->Activate(x->WaitForWindow("Exit the Game"));
    x->Key("Return");
  }
  EXPECT_EQ(running.WaitForExit(10), 0);
}

}  // namespace lattiko::xwindow
