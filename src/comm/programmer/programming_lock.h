// The process-wide firmware programming lock: at most one programmer
// writes firmware at a time. While it is held the gateway bus runs short
// frames and the readiness tracker waits. Data communication thread only.
#pragma once

namespace Comm {

// True while a programmer holds the lock.
bool firmware_programming_active();
// Takes the lock for owner; false when another owner holds it.
bool take_programming_lock(const void* owner);
// Releases the lock when owner holds it.
void release_programming_lock(const void* owner);

}  // namespace Comm
