// The nearby-field prompt's state, process-wide: the data processing
// thread's prompt and the GUI's boundary recorder share it, each touching
// it only under nearby_field_mutex.
#pragma once

#include <cstdint>
#include <mutex>

inline constexpr int32_t kNearbyPromptNone = 0;
inline constexpr int32_t kNearbyPromptShown = 1;
inline constexpr int32_t kNearbyPromptSwitched = 2;
inline constexpr int32_t kNearbyPromptHeld = 3;  // a boundary is being recorded

std::mutex& nearby_field_mutex();
// Under nearby_field_mutex.
int32_t& nearby_field_prompt_state();

// Under the mutex: held makes the state 3; not held turns a held state back to 0.
void hold_nearby_field_prompt(bool held);
