// Whether the program talks to the companion application now: a process-
// wide flag, on at start. Any thread.
#pragma once

namespace ThreadComm {

bool companion_comm_active();
void set_companion_comm_active(bool active);

}  // namespace ThreadComm
