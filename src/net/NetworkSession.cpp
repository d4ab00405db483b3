// The link to the far side: the greeting, every message in and out, and
// the end of a connection.
#include "net/NetworkSession.h"

#include <string>
#include <variant>

#include "core/Status.h"
#include "driver/GameDriver.h"
#include "field/Board.h"
#include "net/Protocol.h"
#include "net/SessionShared.h"

namespace lattiko {

NetworkSession::NetworkSession(Game& g, Role role, const std::string& code)
    : g_(g),
      role_(role),
      code_(code),
      nearSeat_(role == Role::Host ? 1 : 2),
      farSeat_(role == Role::Host ? 2 : 1),
      reader_(kMaxMessageBytes) {
  g.farPlayer = this;
}

std::unique_ptr<NetworkSession> NetworkSession::Host(Game& g, std::unique_ptr<ConnectionListener> listener,
                                                     const std::string& code) {
  std::unique_ptr<NetworkSession> session(new NetworkSession(g, Role::Host, code));
  session->listener_ = std::move(listener);
  return session;
}

std::unique_ptr<NetworkSession> NetworkSession::Join(Game& g, std::unique_ptr<LineConnection> connection,
                                                     const std::string& code) {
  std::unique_ptr<NetworkSession> session(new NetworkSession(g, Role::Guest, code));
  session->connection_ = std::move(connection);
  Message hello = Simple(Verb::Hello);
  hello.version = kNetworkProtocolVersion;
  hello.code = code;
  hello.name = g.PlayerName[2];
  session->Send(hello);
  return session;
}

NetworkSession::~NetworkSession() {
  if (connection_) {
    Send(Simple(Verb::Bye));
    connection_->Close();
  }
  if (listener_) listener_->Close();
  Detach(g_);
}

void NetworkSession::Send(const Message& m) {
  if (!connection_) return;
  connection_->Send(FormatMessage(m));
  if (clock) lastSent_ = clock();
}

bool NetworkSession::ReadIncoming(Game&) {
  if (!connection_) return false;
  const std::string bytes = connection_->Receive();
  if (!bytes.empty() && clock) lastHeard_ = clock();
  reader_.Feed(bytes);
  return true;
}

void NetworkSession::Poll(Game& g) {
  if (!active_) return;
  if (role_ == Role::Host) AcceptGuest();
  if (!ReadIncoming(g)) return;
  // One far line at a time: the turn loop plays it before the next message.
  const int chosenBefore = g.SelectedLine;
  while (connection_ && (g.SelectedLine == 0 || g.SelectedLine == chosenBefore)) {
    const std::optional<std::string> line = reader_.Next();
    if (!line) break;
    const auto parsed = ParseMessage(*line);
    if (const auto* fault = std::get_if<MessageFault>(&parsed)) {
      Fault(g, fault->reason);
      return;
    }
    if (!Handle(g, std::get<Message>(parsed))) return;
    // A line announced is taken before the next message: a goodbye right
    // after it comes only once the line is played.
    TakeAnnouncedLine(g);
    if (lineAnswer_.answered || undoAnswer_.answered) return;
    if (g.SelectedLine != 0 && g.SelectedLine != chosenBefore) return;
  }
  if (!connection_) return;
  if (reader_.Overlong()) {
    Fault(g, "a message longer than 1024 bytes");
    return;
  }
  if (connection_->Closed()) {
    EndLink(g, farName_.empty() ? std::string(role_ == Role::Guest
                                                  ? "The host closed the connection: a wrong game code, or a game "
                                                    "that already has its guest."
                                                  : "The guest closed the connection before the game began.")
                                : "The connection to " + farName_ + " was lost.");
    return;
  }
  TakeAnnouncedLine(g);
  KeepAlive(g);
}

bool NetworkSession::Handle(Game& g, const Message& m) {
  if (m.verb == Verb::Ping) return true;
  if (m.verb == Verb::Bye) {
    EndLink(g, (farName_.empty() ? std::string("The far player") : farName_) + " left the game.");
    return false;
  }
  switch (stage_) {
    case Stage::Greeting:
      if (m.verb != Verb::Hello) {
        Fault(g, "a message before its greeting");
        return false;
      }
      return HandleHello(g, m);
    case Stage::Setting:
      if (m.verb == Verb::Game && catchUpLeft_ == 0) return HandleGame(g, m);
      if (m.verb == Verb::Line && catchUpLeft_ > 0) return CatchUp(g, m);
      Fault(g, "a message out of turn");
      return false;
    case Stage::Playing: break;
  }
  switch (m.verb) {
    case Verb::Line: return HandleLine(g, m);
    case Verb::Refused:
      if (role_ != Role::Guest || !lineAnswer_.waiting || m.line != g.SelectedLine) break;
      lineAnswer_.answered = true;
      lineAnswer_.yes = false;
      return true;
    case Verb::Pause:
      if (g.GameRunning && !g.GamePaused) {
        g.messages.Show(farName_ + " paused the game.", kNetworkTitle, MessageButtons::Ok, MessageIcon::None);
        PauseHere(g);
      }
      return true;
    case Verb::Resume:
      if (g.GamePaused && g.BoxCount > 0 && !AllBoxesTaken(g)) {
        echoing_ = true;
        StartCommand(g);
        echoing_ = false;
      }
      return true;
    case Verb::Undo: return HandleUndo(g, m);
    default: break;
  }
  Fault(g, "a message out of turn");
  return false;
}

bool NetworkSession::HandleHello(Game& g, const Message& m) {
  if (m.version != kNetworkProtocolVersion) {
    EndLink(g, "The far side speaks version " + std::to_string(m.version) +
                   " of the network game; this program speaks version " +
                   std::to_string(kNetworkProtocolVersion) + ".");
    return false;
  }
  if (m.code != code_) {
    if (role_ == Role::Guest) {
      Fault(g, "a greeting with another game code");
    } else {
      TurnAwayWrongCode(g);
    }
    return false;
  }
  farName_ = m.name;
  g.PlayerName[static_cast<std::size_t>(farSeat_)] = m.name;
  g.PlayerType[static_cast<std::size_t>(farSeat_)] = Humanoid;
  ShowPlayerStatus(g, g.window, farSeat_);
  if (role_ == Role::Guest) {
    stage_ = Stage::Setting;
    return true;
  }
  return WelcomeGuest(g);
}

bool NetworkSession::HandleLine(Game& g, const Message& m) {
  return role_ == Role::Guest ? QueueAnnouncement(g, m) : RefereeLine(g, m);
}

void NetworkSession::Played(Game& g, int line, int mover) {
  if (role_ == Role::Host) {
    SendLine(line, mover);
  } else {
    CheckPlayedScores(g, line);
  }
}

void NetworkSession::NearPaused(Game&) {
  if (!echoing_ && stage_ == Stage::Playing) Send(Simple(Verb::Pause));
}

void NetworkSession::NearResumed(Game&) {
  if (!echoing_ && stage_ == Stage::Playing) Send(Simple(Verb::Resume));
}

void NetworkSession::NearQuit(Game& g) {
  if (connection_) {
    Send(Simple(Verb::Bye));
    connection_->Close();
    connection_.reset();
  }
  if (listener_) listener_->Close();
  active_ = false;
  Detach(g);
}

void NetworkSession::PauseHere(Game& g) {
  if (!g.GameRunning || g.GamePaused) return;
  echoing_ = true;
  PauseCommand(g);
  echoing_ = false;
}

void NetworkSession::Fault(Game& g, const std::string& reason) {
  const std::string who = !farName_.empty() ? farName_ : role_ == Role::Host ? "the guest" : "the host";
  EndLink(g, "The network game has ended: " + who + " sent " + reason + ".");
}

void NetworkSession::EndLink(Game& g, const std::string& message) {
  endMessage_ = message;
  linksEnded_ += 1;
  if (connection_) {
    connection_->Close();
    connection_.reset();
  }
  reader_ = LineReader(kMaxMessageBytes);
  stage_ = Stage::Greeting;
  catchUpLeft_ = 0;
  announced_.clear();
  playing_.reset();
  if (beforeGame_) {
    g.State() = *beforeGame_;
    g.History = historyBeforeGame_;
    g.window = windowBeforeGame_;
    beforeGame_.reset();
    g.picPlayingField.Clear();
    RefitField(g, g.picPlayingField);
  }
  g.messages.Show(message, kNetworkTitle, MessageButtons::Ok, MessageIcon::Exclamation);
  PauseHere(g);
  if (role_ == Role::Guest) {
    active_ = false;
    Detach(g);
  }
}

void NetworkSession::Detach(Game& g) {
  if (g.farPlayer != this) return;
  g.farPlayer = nullptr;
  if (g.BoxCount > 0) ShowPlayerStatus(g, g.window, farSeat_);
}

}  // namespace lattiko
