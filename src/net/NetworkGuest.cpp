// The guest's side: every position and line the host announces is checked
// against this board before it is played, and the guest's own lines wait
// for the host's yes.
#include "net/NetworkSession.h"

#include <array>
#include <string>

#include "core/NewGame.h"
#include "core/Status.h"
#include "driver/GameDriver.h"
#include "field/Board.h"
#include "field/PointerTracking.h"
#include "net/SessionShared.h"
#include "state/PlayLine.h"

namespace lattiko {

namespace {

// Plays a line of the host's position without waits, sounds or painting,
// as MakeMove would have played it.
void PlayQuietly(Game& g, int line) {
  MoveRecord move{line, g.CurrentPlayer, g.LastLine, {}};
  const LineRecord& l = g.LineTable[static_cast<std::size_t>(line)];
  std::size_t completed = 0;
  for (int box : {l.LineBoxAboveLeft, l.LineBoxBelowRight}) {
    if (box != 0 && g.BoxTable[static_cast<std::size_t>(box)].BoxSides == 3) move.completedBoxes[completed++] = box;
  }
  ReplayLine(g, move);
  g.History.Played(move);
}

// The scores after `mover` plays the undrawn line: a box with three sides
// drawn and this line as its fourth is the mover's.
std::array<int, 3> ScoresAfter(const GameState& s, int line, int mover) {
  std::array<int, 3> scores = s.PlayerScore;
  const LineRecord& l = s.LineTable[static_cast<std::size_t>(line)];
  for (int box : {l.LineBoxAboveLeft, l.LineBoxBelowRight}) {
    if (box != 0 && s.BoxTable[static_cast<std::size_t>(box)].BoxSides == 3) scores[static_cast<std::size_t>(mover)] += 1;
  }
  return scores;
}

bool ScoresMatch(const GameState& s, const Message& announced) {
  const std::array<int, 3> scores = ScoresAfter(s, announced.line, announced.mover);
  return scores[1] == announced.score1 && scores[2] == announced.score2;
}

}  // namespace

void NetworkSession::StartPlayingAsGuest(Game& g) {
  stage_ = Stage::Playing;
  beforeGame_.reset();
  RefitField(g, g.picPlayingField);
  for (int p : {1, 2}) ShowPlayerStatus(g, g.window, p);
  ShowLinesStatus(g, g.window);
  ShowBoxesStatus(g, g.window);
  if (AllBoxesTaken(g)) return;
  g.GamePaused = true;
  RunGame(g);
}

bool NetworkSession::HandleGame(Game& g, const Message& m) {
  if (g.TurnLoopActive) {
    EndLink(g, "A game is running here: a network game can begin only when it has ended.");
    return false;
  }
  if (m.across < 1 || m.down < 1 || m.across > 1000 || m.down > 1000 || (m.first != 1 && m.first != 2)) {
    Fault(g, "a grid this program cannot play");
    return false;
  }
  // The host's position replaces the board only once it is complete: a
  // grid that does not fit or a position broken on its way leaves the
  // board and its history as they were.
  beforeGame_ = g.State();
  historyBeforeGame_ = g.History;
  windowBeforeGame_ = g.window;
  g.NextGridChosen = false;
  g.BoxesAcross = m.across;
  g.BoxesDown = m.down;
  NewGame(g);
  if (g.BoxesAcross != m.across || g.BoxesDown != m.down) {
    EndLink(g, "The host's grid of " + std::to_string(m.across) + " x " + std::to_string(m.down) +
                   " boxes does not fit this window.");
    return false;
  }
  g.PlayerColor[1] = m.colour1;
  g.PlayerColor[2] = m.colour2;
  if (m.count > g.LineCount) {
    Fault(g, "more lines than the grid has");
    return false;
  }
  g.CurrentPlayer = m.first;
  catchUpLeft_ = m.count;
  if (catchUpLeft_ == 0) StartPlayingAsGuest(g);
  return connection_ != nullptr;
}

bool NetworkSession::CatchUp(Game& g, const Message& m) {
  if (m.mover == 0) {
    Fault(g, "a move only the guest makes");
    return false;
  }
  if (m.line < 1 || m.line > g.LineCount || g.LineTable[static_cast<std::size_t>(m.line)].LineDrawn != 0 ||
      m.mover != g.CurrentPlayer) {
    Fault(g, "a position that cannot be played");
    return false;
  }
  PlayQuietly(g, m.line);
  if (g.PlayerScore[1] != m.score1 || g.PlayerScore[2] != m.score2) {
    Fault(g, "a score that does not match this board");
    return false;
  }
  catchUpLeft_ -= 1;
  if (catchUpLeft_ == 0) StartPlayingAsGuest(g);
  return connection_ != nullptr;
}

bool NetworkSession::QueueAnnouncement(Game& g, const Message& m) {
  if (m.mover == 0) {
    Fault(g, "a move only the guest makes");
    return false;
  }
  if (m.line < 1 || m.line > g.LineCount) {
    Fault(g, "line " + std::to_string(m.line) + ", which this grid does not have");
    return false;
  }
  announced_.push_back(m);
  return true;
}

// Takes the announcement at the front as the line being played, if it comes
// in turn and its score is this board's; otherwise ends the game with why.
bool NetworkSession::TakeAnnouncement(Game& g, bool inTurn) {
  const Message m = announced_.front();
  if (!inTurn) {
    Fault(g, "a line out of turn");
    return false;
  }
  if (!ScoresMatch(g, m)) {
    Fault(g, "a score that does not match this board");
    return false;
  }
  announced_.pop_front();
  playing_ = m;
  return true;
}

void NetworkSession::TakeAnnouncedLine(Game& g) {
  if (role_ != Role::Guest || announced_.empty() || !connection_) return;
  const Message m = announced_.front();
  if (lineAnswer_.waiting) {
    if (!TakeAnnouncement(g, m.mover == nearSeat_ && m.line == g.SelectedLine)) return;
    lineAnswer_.answered = true;
    lineAnswer_.yes = true;
    return;
  }
  // A line announced before a pause crossed it waits for the game to go on.
  if (!g.GameRunning || g.GamePaused || !g.PersonWaiting || g.SelectedLine != 0) return;
  if (g.LineTable[static_cast<std::size_t>(m.line)].LineDrawn != 0) {
    Fault(g, "line " + std::to_string(m.line) + " a second time");
    return;
  }
  if (!TakeAnnouncement(g, m.mover == g.CurrentPlayer && SitsIn(g.CurrentPlayer))) return;
  g.SelectedLine = m.line;
  g.MoveClicked = true;
}

bool NetworkSession::Agree(Game& g) {
  if (role_ == Role::Host || !connection_ || SitsIn(g.CurrentPlayer)) return true;
  Message line = Simple(Verb::Line);
  line.line = g.SelectedLine;
  Send(line);
  const Pending answer = AwaitAnswer(g, lineAnswer_);
  if (answer.answered && !answer.yes) {
    g.messages.Show(farName_ + " refused the line.", kNetworkTitle, MessageButtons::Ok, MessageIcon::Exclamation);
    DrawGhostSegment(g, g.picPlayingField, line.line, g.BackgroundColor);
  }
  return answer.answered && answer.yes;
}

void NetworkSession::CheckPlayedScores(Game& g, int line) {
  if (!playing_ || playing_->line != line) return;
  const Message announced = *playing_;
  playing_.reset();
  if (g.PlayerScore[1] != announced.score1 || g.PlayerScore[2] != announced.score2) {
    Fault(g, "a score that does not match this board");
  }
}

}  // namespace lattiko
