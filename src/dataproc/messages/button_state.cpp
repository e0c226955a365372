/*
 * Maps an alarm level to its recorded button state through a fixed table.
 */
#include "dataproc/messages/button_state.h"

#include <array>

namespace {

// Index: alarm level 0 to 7.
constexpr std::array<RecordedButtonState, 8> kStateOfLevel = {
    kButtonStateUnused, kButtonStateNormal, kButtonStateAlert, kButtonStateAlert,
    kButtonStateAlert,  kButtonStateAlarm,  kButtonStateAlarm, kButtonStateFailure,
};

}  // namespace

// Levels outside 0 to 7 give normal, which button_state_written leaves out; level 0 gives unused,
// which is written.
RecordedButtonState module_state_level(int32_t level) {
  if (level < 0 || level >= static_cast<int32_t>(kStateOfLevel.size())) return kButtonStateNormal;
  return kStateOfLevel[static_cast<std::size_t>(level)];
}
