/*
 * Holds the one prompt state and its mutex as function-local statics, created on first use;
 * hold_nearby_field_prompt() locks the mutex itself, so callers must not hold it.
 */
#include "dataproc/system_status/field_prompts/nearby_field_prompt_state.h"

std::mutex& nearby_field_mutex() {
  static std::mutex mutex;
  return mutex;
}

int32_t& nearby_field_prompt_state() {
  static int32_t state = kNearbyPromptNone;
  return state;
}

void hold_nearby_field_prompt(bool held) {
  const std::lock_guard<std::mutex> lock(nearby_field_mutex());
  int32_t& state = nearby_field_prompt_state();
  if (held) {
    state = kNearbyPromptHeld;
  } else if (state == kNearbyPromptHeld) {
    state = kNearbyPromptNone;
  }
}
