// The display-sharing link's own state, shared by its threads: the stop
// flag and the end of a role.
#pragma once

#include <cstdint>

// A stop was requested; the threads read it before each blocking step.
bool remote_display_stop_requested();
// Sets the stop flag (a failed compressor restart stops the whole link).
void remote_display_force_stop();
// A role's thread ends: clears the stop flag and the role, and logs
// "Remote display thread closed".
void remote_display_thread_closed();
