#pragma once
#include <QCoreApplication>
#include <functional>

#include "platform/qt/QtEventPump.h"

namespace lattiko::testing {

// The Qt event pump with a virtual clock: waiting for a deadline handles the
// pending events and jumps the clock there, so a whole game runs at once.
// A wait for the next event (a human's turn) asks the test what to do.
class FastClockPump : public QtEventPump {
 public:
  double Now() override { return now_; }
  void WaitForEvents(double deadline) override {
    ProcessPendingEvents();
    if (deadline >= 0) {
      if (deadline > now_) now_ = deadline;
      return;
    }
    ++idleCalls;
    if (onIdle) onIdle();
    if (idleCalls > 1000) SetClosing();  // a test that lost its way ends instead of hanging
  }
  std::function<void()> onIdle;
  int idleCalls = 0;

 private:
  double now_ = 0;
};

}  // namespace lattiko::testing
