#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "net/LineReader.h"
#include "net/Message.h"
#include "platform/LineConnection.h"
#include "state/FarPlayer.h"
#include "state/Game.h"

namespace lattiko {

// One side of a network game: the far player's seat, the link to the far
// side and, on the host, the referee. The host sits in seat 1 and the guest
// in seat 2; the host's grid, colours and first player make the game, and
// every line is played on the guest only as the host announces it.
//
// Everything the far side sends is checked before it touches the game: a
// message that breaks the protocol ends the connection with a message on
// this side, and the board stays as it was (paused, so it can be saved).
class NetworkSession : public FarPlayer {
 public:
  enum class Role { Host, Guest };

  // A hosted game: waits at `listener` for a guest who greets with `code`.
  // The game begins (a new grid, the first player drawn) when the guest
  // comes; a guest who comes back with the code resumes the position.
  static std::unique_ptr<NetworkSession> Host(Game& g, std::unique_ptr<ConnectionListener> listener,
                                              const std::string& code);
  // Joins a hosted game over `connection`, greeting with `code`.
  static std::unique_ptr<NetworkSession> Join(Game& g, std::unique_ptr<LineConnection> connection,
                                              const std::string& code);
  ~NetworkSession() override;  // says goodbye and leaves the game

  // The keep-alive's clock in seconds; without one no pings are sent and no
  // silence is noticed.
  std::function<double()> clock;
  // How a wait for the far side waits, e.g. in the window's event loop,
  // which the toolkit's sockets wake; by default on the connection itself.
  std::function<void(double seconds)> waitForNetwork;

  // True while this side still plays a network game: the guest while it is
  // connected, the host until it quits or stops listening.
  bool Active() const { return active_; }
  bool Connected() const { return connection_ != nullptr; }
  // The message the last connection ended with, shown to the player too.
  const std::string& EndMessage() const { return endMessage_; }
  // How many connections have ended so far.
  int LinksEnded() const { return linksEnded_; }
  // The far player's name, once it has greeted.
  const std::string& FarName() const { return farName_; }

  // Waits outside the turn loop (before the game, or while it is paused)
  // until the far side may have sent something.
  void WaitIdle(double seconds);

  bool SitsIn(int player) const override { return player == farSeat_; }
  void Poll(Game& g) override;
  void Wait(Game& g) override;
  bool Agree(Game& g) override;
  void Played(Game& g, int line, int mover) override;
  bool AgreeUndo(Game& g) override;
  void NearPaused(Game& g) override;
  void NearResumed(Game& g) override;
  void NearQuit(Game& g) override;

 private:
  NetworkSession(Game& g, Role role, const std::string& code);

  enum class Stage { Greeting, Setting, Playing };
  // The answer to a line or an undo this side waits for.
  struct Pending {
    bool waiting = false;
    bool answered = false;
    bool yes = false;
  };

  // The link (NetworkSession.cpp).
  void Send(const Message& m);
  // Takes what has arrived into the reader; false when the link ended.
  bool ReadIncoming(Game& g);
  // Handles one message; false when it ended the link.
  bool Handle(Game& g, const Message& m);
  bool HandleHello(Game& g, const Message& m);
  bool HandleLine(Game& g, const Message& m);
  // Ends the connection with a message to this side's player.
  void EndLink(Game& g, const std::string& message);
  void Fault(Game& g, const std::string& reason);
  void PauseHere(Game& g);
  void Detach(Game& g);

  // The keep-alive and the waits for the far side (NetworkKeepAlive.cpp).
  void KeepAlive(Game& g);
  void WaitForFarSide(double seconds);
  double UntilKeepAlive() const;
  // Polls until the far side answers the question `pending` stands for,
  // the link ends or the window closes; gives the answer and forgets it.
  Pending AwaitAnswer(Game& g, Pending& pending);

  // The host (NetworkHost.cpp).
  void AcceptGuest();
  void TurnAwayWrongCode(Game& g);
  // Answers the guest's greeting and sends it the game; false when the
  // link ended.
  bool WelcomeGuest(Game& g);
  // Begins the game if none has begun and sends the guest its position.
  void StartHostedGame(Game& g);
  // The guest's line: refused, a fault, or chosen for the turn loop.
  bool RefereeLine(Game& g, const Message& m);
  void SendLine(int line, int mover);

  // The guest (NetworkGuest.cpp).
  bool HandleGame(Game& g, const Message& m);
  bool CatchUp(Game& g, const Message& m);
  void StartPlayingAsGuest(Game& g);
  bool QueueAnnouncement(Game& g, const Message& m);
  // The far seat's line, announced and not yet played, into SelectedLine.
  void TakeAnnouncedLine(Game& g);
  bool TakeAnnouncement(Game& g, bool inTurn);
  // The scores a line announced by the host must leave, once it is played.
  void CheckPlayedScores(Game& g, int line);

  // Taking back a line (NetworkUndo.cpp).
  bool HandleUndo(Game& g, const Message& m);

  Game& g_;
  Role role_;
  std::string code_;
  int nearSeat_;
  int farSeat_;
  bool active_ = true;
  std::unique_ptr<ConnectionListener> listener_;
  std::unique_ptr<LineConnection> connection_;
  LineReader reader_;
  Stage stage_ = Stage::Greeting;
  std::string farName_;
  std::string endMessage_;
  int wrongCodes_ = 0;
  int linksEnded_ = 0;
  bool gameBegun_ = false;  // the host: a game was set up for a guest
  int catchUpLeft_ = 0;     // the guest: LINE announcements still to replay
  // The guest: lines the host announced, in order, not yet played here, and
  // the scores the line being played must leave.
  std::deque<Message> announced_;
  // The guest: the board as it was before the host's position came.
  std::optional<GameState> beforeGame_;
  MoveHistory historyBeforeGame_;
  ControlModel windowBeforeGame_;
  std::optional<Message> playing_;
  Pending lineAnswer_;
  Pending undoAnswer_;
  bool echoing_ = false;  // a far request is being carried out here
  double lastSent_ = 0;
  double lastHeard_ = 0;
};

}  // namespace lattiko
