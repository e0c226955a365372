// The debug option that forces one system event on once the system is
// ready: after ten ready steps the event code of d_forced_event_code_id
// is forced, and with d_forced_event_code_period above 0 it toggles off and
// on every that many steps. Not ready, or no known code, forces nothing.
#pragma once

class ForcedEvent {
 public:
  static constexpr int kReadySteps = 10;

  // Once a second; ready while the system status is 2.
  void step(bool ready);

 private:
  int countdown_ = kReadySteps;
};
