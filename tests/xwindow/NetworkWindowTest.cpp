// Two real windows on one X server play a network game over 127.0.0.1: the
// host's code is refused when wrong, the guest is killed in the middle and
// comes back, and both boards end the same.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameUnderX.h"

namespace lattiko::xwindow {
namespace {

constexpr Rgb kColours[2] = {0xFF00FF, 0xFFFFFF};  // the host's players, Ann's and Bob's
// A port nobody listens on now: another game on this machine (another run of
// this test) may hold the default one, and a guest would join that game.
int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  close(s);
  return port;
}

class NetworkWindow : public GameUnderX {
 protected:
  NetworkWindow() : GameUnderX(LATTIKO_GAME) {}

  void SetUp() override {
    WriteConfiguration(hostFolder, "Ann", "Nobody");
    WriteConfiguration(guestFolder, "Nobody", "Bob");
    StartX(1600, 900, true);
  }

  // A 3 x 3 grid, both players the Average computer unless told otherwise.
  static void WriteConfiguration(const TestFolder& f, const std::string& name1, const std::string& name2,
                                 PlayerType type1 = ComputerAverage, PlayerType type2 = ComputerAverage) {
    Configuration c;
    c.first.name = name1, c.second.name = name2;
    c.first.type = type1, c.second.type = type2;
    f.WriteConfiguration(c);
  }

  // Starts a game in the folder and moves its window to the left or right half.
  Window Start(std::optional<Process>& process, const TestFolder& folder, int left) {
    process.emplace(x->Start({program}, folder.path, {"SDL_AUDIODRIVER=dummy"}));
    Window found = 0;
    x->WaitUntil([&] {
      for (const auto& top : x->TopLevels()) {
        if (top.title == "Lattiko" && top.window != host && top.window != guest) found = top.window;
      }
      return found != 0;
    });
    x->Move(found, left, 0);
    x->WaitUntil([&] { return x->Geometry(found).x >= left; });
    return found;
  }
  // A key meant for a window waits, as a user does, until the window has the
  // keyboard: one pressed before then goes to another window. The window
  // manager may refuse the keyboard to a box that opened while another
  // program had it; a click on the box's title bar gives it.
  bool KeyTo(Window w, const std::string& key, bool control = false) {
    x->Activate(w);
    if (!x->WaitForKeyboard(w, 3)) {
      const Rect frame = x->Geometry(w, true), inside = x->Geometry(w);
      x->Click(frame.x + frame.width / 2, (frame.y + inside.y) / 2);
      if (!x->WaitForKeyboard(w, 10)) return false;
    }
    x->Key(key, control);
    return true;
  }
  bool Shown(Window w) {
    for (const auto& top : x->TopLevels()) {
      if (top.window == w) return true;
    }
    return false;
  }
  // Closes a message box with Return; two boxes may have the same title.
  ::testing::AssertionResult DismissOne(const std::string& title, double seconds = 10) {
    const Window box = x->WaitForWindow(title, seconds);
    if (box == 0) return ::testing::AssertionFailure() << "no window \"" << title << "\" showed; ";
    if (!KeyTo(box, "Return")) return ::testing::AssertionFailure() << "\"" << title << "\" never had the keyboard; ";
    if (!x->WaitUntil([&] { return !Shown(box); })) {
      return ::testing::AssertionFailure() << "Return left \"" << title << "\" open; ";
    }
    return ::testing::AssertionSuccess();
  }
  // A menu's item by access keys: the menu's popup is shown before its item's key.
  void MenuItem(Window w, const std::string& menu, const std::string& item) {
    x->Activate(w);
    ASSERT_TRUE(x->WaitForKeyboard(w, 15)) << "the window never had the keyboard";
    x->AltKey(menu);
    ASSERT_TRUE(x->WaitUntil([&] {
      for (const auto& top : x->TopLevels()) {
        // A popup on the screen (the window manager keeps a 1 x 1 one off it).
        if (top.overrideRedirect && top.rect.x >= 0 && top.rect.width > 1) return true;
      }
      return false;
    })) << "no menu opened";
    x->Key(item);
  }
  // The port field by its access key, its text replaced by this game's port.
  void EnterPort() {
    x->AltKey("p");
    x->Key("a", true);
    x->Type(std::to_string(port));
  }
  // Game, Join Network Game..., then the code typed or pasted.
  void Join(const std::string& code) {
    MenuItem(guest, "g", "j");
    const Window dialog = x->WaitForWindow("Join Network Game", 15);
    ASSERT_NE(dialog, 0u);
    x->Activate(dialog);
    ASSERT_TRUE(x->WaitForKeyboard(dialog, 15)) << "the Join dialog never had the keyboard";
    EnterPort();
    x->AltKey("c");  // back to the code
    if (code.empty()) {
      x->Key("v", true);  // the host put its code on the clipboard
    } else {
      x->Type(code);
    }
    x->Key("Return");
  }
  // The field's pixels with a computer's highlighted line read as drawn.
  std::vector<Rgb> Board(Window w) {
    const std::optional<FieldOnScreen> field = Field(w);
    if (!field) return {};
    std::vector<Rgb> pixels = x->SettledPixels(field->field, 2.0, 60);
    for (Rgb& p : pixels) {
      if (p == kComputerGhost) p = kLine;
    }
    return pixels;
  }

  // Whether all nine boxes show a player's colour (each mark fills most of its box).
  static bool BoxesMarked(const std::vector<Rgb>& board) {
    long marked = 0;
    for (Rgb p : board) marked += p == 0xFF00FF || p == 0xFFFFFF;
    return marked >= 9 * 300;
  }

  // Hosts on this game's port and closes the box with the address and the code.
  void HostOnThePort() {
    MenuItem(host, "g", "h");
    const Window dialog = x->WaitForWindow("Host Network Game", 15);
    ASSERT_NE(dialog, 0u);
    x->Activate(dialog);
    ASSERT_TRUE(x->WaitForKeyboard(dialog, 15)) << "the host's dialog never had the keyboard";
    EnterPort();
    ASSERT_TRUE(DismissOne("Host Network Game")) << "the host's dialog";
    ASSERT_TRUE(DismissOne("Network Game")) << "the address and the code";
  }

  // The middle of every line of the 3 x 3 field, the horizontal ones first.
  static std::vector<std::pair<int, int>> LineMiddles(const FieldOnScreen& f) {
    constexpr int kHalf = FieldOnScreen::kSpacing / 2;
    std::vector<std::pair<int, int>> middles;
    for (int row = 0; row <= 3; ++row) {
      for (int column = 0; column < 3; ++column) middles.push_back({f.HorizontalMidX(column), f.RowY(row)});
    }
    for (int column = 0; column <= 3; ++column) {
      for (int row = 0; row < 3; ++row) middles.push_back({f.firstDotX + column * FieldOnScreen::kSpacing, f.RowY(row) + kHalf});
    }
    return middles;
  }
  static std::pair<int, int> BoxMiddle(const FieldOnScreen& f, int column, int row) {
    constexpr int kHalf = FieldOnScreen::kSpacing / 2;
    return {f.firstDotX + column * FieldOnScreen::kSpacing + kHalf, f.RowY(row) + kHalf};
  }
  // A field as read: '1' a drawn line ('0' not), then each box's owner ('a', 'b', '.').
  std::string Seen(const FieldOnScreen& f) {
    std::string seen;
    for (const auto& [px, py] : LineMiddles(f)) {
      const Rgb p = x->Pixel(px, py);
      seen += p == kLine || p == kComputerGhost ? '1' : '0';
    }
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        const auto [px, py] = BoxMiddle(f, column, row);
        const Rgb p = x->Pixel(px, py);
        seen += p == kColours[0] ? 'a' : p == kColours[1] ? 'b' : '.';
      }
    }
    return seen;
  }
  static long CountOf(const std::string& seen, char c) { return std::count(seen.begin(), seen.end(), c); }
  // The pixels of a colour in a window outside its field.
  long AroundTheField(Window w, const FieldOnScreen& f, Rgb colour) {
    const Rect r = x->Geometry(w);
    const std::vector<Rgb> pixels = x->Pixels(r);
    long count = 0;
    for (int y = 0; y < r.height; ++y) {
      for (int x0 = 0; x0 < r.width; ++x0) {
        if (!f.field.Contains(r.x + x0, r.y + y) && pixels[static_cast<size_t>(y) * r.width + x0] == colour) ++count;
      }
    }
    return count;
  }
  // The person at the window of this field plays an undrawn line with the pointer: rests
  // on it until its ghost shows, presses, and sees it drawn. The ghost may
  // show while the far player is to move (a press then does nothing) and in
  // the moment before this side's wait begins: press again. False when no
  // press played a line.
  bool PlayWithThePointer(const FieldOnScreen& f, int presses) {
    int px = -1, py = -1;
    for (const auto& [mx, my] : LineMiddles(f)) {
      const Rgb p = x->Pixel(mx, my);
      if (p == kBackground || p == kGhost) {
        px = mx, py = my;
        break;
      }
    }
    if (px < 0) return false;
    const auto [boxX, boxY] = BoxMiddle(f, 0, 0);  // on no line: no ghost there
    for (int press = 0; press < presses; ++press) {
      x->MovePointer(boxX, boxY);
      x->MovePointer(px, py);
      if (!x->WaitUntil([&] { return x->Pixel(px, py) == kGhost || x->Pixel(px, py) == kLine; }, 5)) continue;
      if (x->Pixel(px, py) == kGhost) x->Press();
      if (x->WaitUntil([&] { return x->Pixel(px, py) == kLine; }, 2)) {
        x->MovePointer(boxX, boxY);
        return true;
      }
    }
    // The pointer leaves no ghost behind: a ghost the far player's line is
    // drawn over would be erased with that line when the pointer moves on.
    x->MovePointer(boxX, boxY);
    x->WaitUntil([&] { return x->Pixel(px, py) != kGhost; }, 5);
    return false;
  }

  TestFolder& hostFolder = folder;  // where a failure's screen is kept
  TestFolder guestFolder;
  std::optional<Process> hostGame, guestGame;
  Window host = 0, guest = 0;
  const int port = FreePort();
};

TEST_F(NetworkWindow, HostJoinLoseTheGuestComeBackAndFinishTheSameGame) {
  host = Start(hostGame, hostFolder, 0);
  ASSERT_NE(host, 0u);
  ASSERT_NE(port, 0);
  HostOnThePort();
  if (HasFatalFailure()) return;

  guest = Start(guestGame, guestFolder, 800);
  ASSERT_NE(guest, 0u);
  Join("000000");
  // Both sides say so: the host of a wrong code, the guest of its refusal.
  ASSERT_TRUE(DismissOne("Network Game"));
  ASSERT_TRUE(DismissOne("Network Game"));
  EXPECT_FALSE(Field(host)) << "a wrong code begins no game";

  Join("");
  ASSERT_TRUE(x->WaitUntil([&] { return Field(guest).has_value(); }, 15))
      << "the guest shows the host's grid";
  x->Sleep(3);
  guestGame.reset();  // killed in the middle of the game
  ASSERT_TRUE(DismissOne("Network Game")) << "the host says the guest is gone";
  EXPECT_TRUE(Field(host)) << "the host's board stays";

  guest = 0;
  guest = Start(guestGame, guestFolder, 800);
  Join("");
  // The game goes on from the host's position to its end on both sides.
  ASSERT_TRUE(x->WaitUntil(
      [&] {
        const std::vector<Rgb> a = Board(host), b = Board(guest);
        return !a.empty() && a == b && BoxesMarked(a);
      },
      90))
      << "both boards end the same";
}

// Both players are people, one at each window: the host hosts, the guest
// joins with the code, and each person plays with the pointer when the
// turn comes to their side, to the winner display on both.
TEST_F(NetworkWindow, TwoPeoplePlayAWholeGameWithThePointer) {
  WriteConfiguration(hostFolder, "Ann", "Nobody", Humanoid, ComputerAverage);
  WriteConfiguration(guestFolder, "Nobody", "Bob", ComputerAverage, Humanoid);
  ASSERT_NE(port, 0);
  host = Start(hostGame, hostFolder, 0);
  ASSERT_NE(host, 0u);
  HostOnThePort();
  if (HasFatalFailure()) return;
  guest = Start(guestGame, guestFolder, 800);
  ASSERT_NE(guest, 0u);
  Join("");
  std::optional<FieldOnScreen> hostField, guestField;
  ASSERT_TRUE(x->WaitUntil(
      [&] {
        hostField = Field(host);
        guestField = Field(guest);
        return hostField && guestField;
      },
      20))
      << "both windows show the grid";

  // Whoever is to move is not known at first (the host draws the first
  // player); after that, a line that takes no box passes the turn.
  Window mover = host;
  std::string before = Seen(*hostField);
  // Each player's colour around each field before the last line: the
  // status squares and the turn square.
  long hostBefore[2] = {}, guestBefore[2] = {};
  for (int played = 0; played < 24; ++played) {
    if (played == 23) {
      for (int p = 0; p < 2; ++p) {
        hostBefore[p] = AroundTheField(host, *hostField, kColours[p]);
        guestBefore[p] = AroundTheField(guest, *guestField, kColours[p]);
      }
    }
    const auto start = std::chrono::steady_clock::now();
    bool moved = false;
    for (Window w = mover; !moved && std::chrono::steady_clock::now() - start < std::chrono::seconds(60);
         w = w == host ? guest : host) {
      moved = PlayWithThePointer(w == host ? *hostField : *guestField, 3);
      if (moved) mover = w;
    }
    ASSERT_TRUE(moved) << "line " << played + 1 << " was played on neither side";
    std::string hostSeen, guestSeen;
    ASSERT_TRUE(x->WaitUntil(
        [&] {
          hostSeen = Seen(*hostField), guestSeen = Seen(*guestField);
          return hostSeen == guestSeen && CountOf(hostSeen.substr(0, 24), '1') == played + 1;
        },
        30))
        << "both sides show line " << played + 1 << ": host " << hostSeen << ", guest " << guestSeen;
    if (CountOf(hostSeen, '.') == CountOf(before, '.')) mover = mover == host ? guest : host;
    before = hostSeen;
  }
  ASSERT_EQ(CountOf(before, '.'), 0) << before;
  const std::vector<Rgb> hostBoard = Board(host);
  EXPECT_TRUE(BoxesMarked(hostBoard));
  EXPECT_EQ(hostBoard, Board(guest)) << "both boards end the same";
  // The winner display: more squares in the winner's colour than any turn
  // display showed, on both sides (nine boxes: nobody draws).
  const int winner = CountOf(before, 'a') > CountOf(before, 'b') ? 0 : 1;
  EXPECT_TRUE(x->WaitUntil(
      [&] {
        return AroundTheField(host, *hostField, kColours[winner]) > hostBefore[winner] &&
               AroundTheField(guest, *guestField, kColours[winner]) > guestBefore[winner];
      },
      20))
      << "no winner display";
}

}  // namespace
}  // namespace lattiko::xwindow
