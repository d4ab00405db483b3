// The keep-alive: pings while this side is quiet and the end of a link
// that stays silent; and every wait for the far side, which it bounds.
#include "net/NetworkSession.h"

#include <algorithm>
#include <string>

#include "net/Protocol.h"

namespace lattiko {

double NetworkSession::UntilKeepAlive() const {
  if (!clock || !connection_) return -1.0;
  const double due = std::min(lastSent_ + kPingInterval, lastHeard_ + kSilenceLimit);
  return std::max(0.0, due - clock());
}

void NetworkSession::WaitForFarSide(double seconds) {
  if (waitForNetwork) {
    waitForNetwork(seconds);
  } else if (connection_) {
    connection_->WaitForData(seconds);
  } else if (listener_ && !listener_->Closed()) {
    listener_->WaitForConnection(seconds);
  }
}

NetworkSession::Pending NetworkSession::AwaitAnswer(Game& g, Pending& pending) {
  pending = {true, false, false};
  while (connection_ && !pending.answered && !g.events.Closing()) {
    Poll(g);
    if (pending.answered || !connection_) break;
    WaitForFarSide(UntilKeepAlive());
  }
  const Pending answer = pending;
  pending = {};
  return answer;
}

void NetworkSession::WaitIdle(double seconds) {
  const double keepAlive = UntilKeepAlive();
  WaitForFarSide(keepAlive < 0 ? seconds : seconds < 0 ? keepAlive : std::min(seconds, keepAlive));
}

void NetworkSession::Wait(Game& g) {
  if (SitsIn(g.CurrentPlayer)) {
    WaitForFarSide(UntilKeepAlive());
    return;
  }
  const double keepAlive = UntilKeepAlive();
  g.events.WaitForEvents(keepAlive < 0 ? -1.0 : g.events.Now() + keepAlive);
}

void NetworkSession::KeepAlive(Game& g) {
  if (!clock || !connection_) return;
  const double now = clock();
  if (now - lastHeard_ >= kSilenceLimit) {
    const std::string who = farName_.empty() ? std::string("The far side") : farName_;
    EndLink(g, who + " has not answered for 30 seconds: the network game has ended.");
    return;
  }
  if (now - lastSent_ >= kPingInterval) Send(Simple(Verb::Ping));
}

}  // namespace lattiko
