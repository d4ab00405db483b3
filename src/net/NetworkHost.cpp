// The host's side: it takes one guest at a time, sets up the game and
// sends its position, and referees every line the guest asks for.
#include "net/NetworkSession.h"

#include <string>
#include <vector>

#include "core/MakeMove.h"
#include "core/NewGame.h"
#include "driver/GameDriver.h"
#include "net/Protocol.h"
#include "net/SessionShared.h"

namespace lattiko {

void NetworkSession::SendLine(int line, int mover) {
  Message m = Simple(Verb::Line);
  m.line = line;
  m.mover = mover;
  m.score1 = g_.PlayerScore[1];
  m.score2 = g_.PlayerScore[2];
  Send(m);
}

void NetworkSession::AcceptGuest() {
  if (!listener_ || listener_->Closed()) return;
  if (connection_) {
    // One guest at a time: another who comes meanwhile is turned away.
    while (auto extra = listener_->Accept()) extra->Close();
    return;
  }
  connection_ = listener_->Accept();
  if (!connection_) return;
  reader_ = LineReader(kMaxMessageBytes);
  stage_ = Stage::Greeting;
  if (clock) lastSent_ = lastHeard_ = clock();
}

void NetworkSession::TurnAwayWrongCode(Game& g) {
  wrongCodes_ += 1;
  if (wrongCodes_ >= kWrongCodesToClose) {
    listener_->Close();
    active_ = false;
    EndLink(g, "Three wrong game codes in a row: the hosted game is closed.");
    Detach(g);
  } else {
    EndLink(g, "A guest gave a wrong game code.");
  }
}

bool NetworkSession::WelcomeGuest(Game& g) {
  wrongCodes_ = 0;
  Message hello = Simple(Verb::Hello);
  hello.version = kNetworkProtocolVersion;
  hello.code = code_;
  hello.name = g.PlayerName[1];
  Send(hello);
  stage_ = Stage::Playing;
  StartHostedGame(g);
  return connection_ != nullptr;
}

void NetworkSession::StartHostedGame(Game& g) {
  Message game = Simple(Verb::Game);
  if (!gameBegun_) {
    if (g.TurnLoopActive) {
      EndLink(g, "A game is running here: a network game can begin only when it has ended.");
      return;
    }
    gameBegun_ = true;
    NewGame(g);
    DrawFirstPlayer(g);
    g.GamePaused = true;
  }
  const std::vector<MoveRecord>& moves = g.History.Moves();
  game.across = g.BoxesAcross;
  game.down = g.BoxesDown;
  game.first = moves.empty() ? g.CurrentPlayer : moves.front().mover;
  game.colour1 = g.PlayerColor[1];
  game.colour2 = g.PlayerColor[2];
  game.count = static_cast<int>(moves.size());
  Send(game);
  // The guest replays the position line by line, each with its scores.
  int scores[3] = {0, 0, 0};
  for (const MoveRecord& move : moves) {
    scores[move.mover] += move.Completed();
    Message line = Simple(Verb::Line);
    line.line = move.line;
    line.mover = move.mover;
    line.score1 = scores[1];
    line.score2 = scores[2];
    Send(line);
  }
  if (!g.TurnLoopActive && g.GamePaused && !AllBoxesTaken(g)) RunGame(g);
}

bool NetworkSession::RefereeLine(Game& g, const Message& m) {
  if (m.mover != 0) {
    Fault(g, "an announcement only the host makes");
    return false;
  }
  Message refused = Simple(Verb::Refused);
  refused.line = m.line;
  // A pause or the last box may cross the guest's line on its way.
  if (!g.GameRunning || g.GamePaused || AllBoxesTaken(g)) {
    Send(refused);
    return true;
  }
  if (!SitsIn(g.CurrentPlayer) || !g.PersonWaiting || g.SelectedLine != 0) {
    Fault(g, "a line out of turn");
    return false;
  }
  if (m.line < 1 || m.line > g.LineCount) {
    Fault(g, "line " + std::to_string(m.line) + ", which this grid does not have");
    return false;
  }
  if (g.LineTable[static_cast<std::size_t>(m.line)].LineDrawn != 0 || !IsLegalLine(g, m.line)) {
    Send(refused);
    return true;
  }
  g.SelectedLine = m.line;
  g.MoveClicked = true;
  return true;
}

}  // namespace lattiko
