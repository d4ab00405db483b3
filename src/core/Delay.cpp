#include "core/Delay.h"

namespace lattiko {

void Delay(Game& g, float seconds) {
  EventPump& events = g.events;
  const double end = events.Now() + seconds;
  while (!events.Closing() && events.Now() < end) {
    events.ProcessPendingEvents();
    // Block until the next event or the deadline instead of spinning.
    if (!events.Closing() && events.Now() < end) events.WaitForEvents(end);
  }
}

}  // namespace lattiko
