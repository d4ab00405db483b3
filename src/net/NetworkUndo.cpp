// Taking back the last line: either side asks, the other agrees or not, and
// a yes undoes it on both.
#include "net/NetworkSession.h"

#include "core/Undo.h"
#include "net/SessionShared.h"

namespace lattiko {

bool NetworkSession::AgreeUndo(Game& g) {
  if (echoing_ || !connection_ || stage_ != Stage::Playing) return true;
  Send(Simple(Verb::Undo));
  const Pending answer = AwaitAnswer(g, undoAnswer_);
  if (answer.answered && !answer.yes) {
    g.messages.Show(farName_ + " would rather not take the line back.", kNetworkTitle, MessageButtons::Ok,
                    MessageIcon::None);
  }
  return answer.answered && answer.yes;
}

bool NetworkSession::HandleUndo(Game& g, const Message& m) {
  if (m.undo != UndoPart::Ask) {
    if (!undoAnswer_.waiting) {
      Fault(g, "an answer to a question not asked");
      return false;
    }
    undoAnswer_.answered = true;
    undoAnswer_.yes = m.undo == UndoPart::Yes;
    return true;
  }
  Message answer = Simple(Verb::Undo);
  answer.undo = UndoPart::No;
  // Two questions at once: each side refuses the other's.
  if (undoAnswer_.waiting || !CanUndo(g)) {
    Send(answer);
    return true;
  }
  const MessageAnswer yes = g.messages.Show(farName_ + " asks to take back the last line. Do you agree?",
                                            kNetworkTitle, MessageButtons::YesNo, MessageIcon::Question);
  if (!connection_) return false;
  if (yes != MessageAnswer::Yes || !CanUndo(g)) {
    Send(answer);
    return true;
  }
  answer.undo = UndoPart::Yes;
  Send(answer);
  echoing_ = true;
  UndoCommand(g);
  echoing_ = false;
  return true;
}

}  // namespace lattiko
